// Local calendar arithmetic over the injected clock: the epoch second of a local wall time and the next local
// midnight. Daylight-saving changes are honoured through the clock's offset at the instant itself.
#pragma once

#include <cstdint>

#include "engine/clock.h"

namespace dorvy {

// Days from 1970-01-01 to the given civil date (month 1..12); negative before 1970.
std::int64_t daysFromCivil(int year, int month, int day);

// The epoch second at which the local clock shows that wall time (month 1..12). Out-of-range fields roll over the
// way a calendar does (day 32 is the first of the next month).
std::int64_t localToEpoch(const engine::Clock& clock, int year, int month, int day, int hour, int minute, int second);

// Local 23:59:59 of the day that `when` falls on, plus one second: the start of the next local day.
std::int64_t nextLocalMidnight(const engine::Clock& clock, std::int64_t when);

}  // namespace dorvy
