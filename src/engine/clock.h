// The wall clock and time zone, injected so that runs repeat and tests can cross midnight.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

struct LocalTime {
  int year, month, day;  // month 1..12, day 1..31
  int hour, minute, second;
  int weekday;  // 0 = Sunday
  int yearDay;  // 0..365
};

class Clock {
 public:
  static Clock& get();
  static void install(std::unique_ptr<Clock> clock);
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 UTC.
  virtual std::int64_t now() const;
  // Milliseconds since 1970-01-01 UTC, for short intervals such as repeat filters.
  virtual std::int64_t nowMs() const;
  // Local offset from UTC in seconds at that instant.
  virtual int utcOffset(std::int64_t when) const;
  LocalTime local(std::int64_t when) const;
  LocalTime localNow() const { return local(now()); }
};

// A clock that only moves when told to (tests and playtest).
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t start, int offset = 0) : now_(start), offset_(offset) {}
  std::int64_t now() const override { return now_; }
  // The whole seconds plus the fraction that advance() has gathered, in whole milliseconds.
  std::int64_t nowMs() const override { return now_ * 1000 + static_cast<std::int64_t>(frac_ * 1000 + 1e-6); }
  int utcOffset(std::int64_t) const override { return offset_; }
  void set(std::int64_t t) { now_ = t; }
  void advance(double seconds) {
    frac_ += seconds;
    auto w = static_cast<std::int64_t>(frac_);
    now_ += w;
    frac_ -= w;
  }
  void setOffset(int o) { offset_ = o; }

 private:
  std::int64_t now_;
  int offset_;
  double frac_ = 0;
};

}  // namespace engine
