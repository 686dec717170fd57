/*
 * Checks how clocks turn UTC seconds into local calendar fields, first with a manual clock whose
 * time and offset are set by hand, then with the system clock under a time zone set for the
 * process. The zone is shared by the whole process, so it is put back at the end.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>
#include <cstdint>

namespace engine {

TEST(Clock, LocalTimeFollowsTheOffsetAcrossMidnightAndDaylightSaving) {
  // 2027-03-01T23:30:00Z, a Monday.
  constexpr std::int64_t kT = 1803943800;
  ManualClock clock(kT, 3600);
  LocalTime t = clock.localNow();
  // One hour of offset moves Monday 23:30 to Tuesday 00:30. yearDay counts from 0: 31 + 28 days
  // precede March 1st, so March 2nd is 60.
  EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.weekday, t.yearDay}),
            (std::vector<int>{2027, 3, 2, 0, 30, 2, 60}));
  clock.setOffset(0);
  // Fractions must add up between calls: 0.4 + 0.7 is 1.1, one whole second, though neither part
  // reaches one alone.
  clock.advance(0.4);
  clock.advance(0.7);
  EXPECT_EQ(clock.now(), kT + 1);
  EXPECT_EQ(clock.localNow().day, 1);

  // The system clock reads the time zone of the process.
  const char* old = getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  Clock system;
  EXPECT_EQ(system.utcOffset(kT), 3600);                              // March 1st: winter time
  EXPECT_EQ(system.utcOffset(kT + std::int64_t{120} * 86400), 7200);  // June: summer time
  EXPECT_EQ(system.local(kT).day, 2);
  // The two clocks are read one after the other, so the second may turn in between.
  EXPECT_LE(std::abs(system.now() - std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()),
            1);
  if (old) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace engine
