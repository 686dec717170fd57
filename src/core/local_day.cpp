#include "core/local_day.h"

namespace dorvy {

std::int64_t daysFromCivil(int year, int month, int day) {
  // Whole months first, so that month 13 or 0 rolls into the neighbouring year.
  std::int64_t y = year + (month - 1) / 12;
  int m = (month - 1) % 12;
  if (m < 0) {
    m += 12;
    --y;
  }
  ++m;
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (day - 1);
}

std::int64_t localToEpoch(const engine::Clock& clock, int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t wall =
      daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  // The offset depends on the instant; two rounds settle it on either side of a daylight-saving change.
  std::int64_t t = wall - clock.utcOffset(wall);
  t = wall - clock.utcOffset(t);
  return t;
}

std::int64_t nextLocalMidnight(const engine::Clock& clock, std::int64_t when) {
  const engine::LocalTime lt = clock.local(when);
  return localToEpoch(clock, lt.year, lt.month, lt.day, 23, 59, 59) + 1;
}

}  // namespace dorvy
