/*
 * Holds one process-wide clock that can be swapped, and turns instants into local calendar fields.
 * local goes through the virtual utcOffset, so a clock with its own offset also moves the dates.
 */
#include "engine/clock.h"

#include <ctime>

namespace engine {
namespace {

std::unique_ptr<Clock>& current() {
  static std::unique_ptr<Clock> clock = std::make_unique<Clock>();
  return clock;
}

}  // namespace

Clock& Clock::get() { return *current(); }

// Null puts the system clock back. The old clock is destroyed, so references taken from get()
// earlier must not be used again.
void Clock::install(std::unique_ptr<Clock> clock) { current() = clock ? std::move(clock) : std::make_unique<Clock>(); }

std::int64_t Clock::now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The system's time zone (TZ or /etc/localtime), daylight saving included.
int Clock::utcOffset(std::int64_t when) const {
  std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return static_cast<int>(tm.tm_gmtoff);
}

LocalTime Clock::local(std::int64_t when) const {
  // Shifts the instant and reads it as UTC: 82800 (23:00) with an offset of 3600 becomes 86400,
  // midnight on 2 January.
  std::time_t t = static_cast<std::time_t>(when + utcOffset(when));
  std::tm tm{};
  gmtime_r(&t, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
}

}  // namespace engine
