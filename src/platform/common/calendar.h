// Calendar arithmetic on the proleptic Gregorian calendar, with no zone:
// calendar time (seconds since 1970-01-01 00:00:00 UTC) to broken-down time
// and back. The zone rules live in zone.h and build on these two.
//
// Freestanding: integer arithmetic only. The conversions keep the last day
// they met, which changes no result.
#pragma once

#include "platform/common/timetypes.h"

namespace orlix::calendar {

// Days from 1970-01-01 to year-month-day (month 1-12); negative before it.
int64_t DaysFromCivil(int64_t year, int month, int day);

// The weekday (0 = Sunday) of a day counted from 1970-01-01, a Thursday;
// negative counts too.
int WeekdayOfDay(int64_t days);

// The broken-down UTC time of t, tm_wday and tm_yday filled, tm_isdst 0.
// Exact for every t whose year fits an int (about 68 billion years either
// way), which holds every time the program meets.
Tm FromSeconds(Time t);

// The calendar time of the broken-down time's year, month, day, hour,
// minute and second read as UTC. tm_wday, tm_yday and tm_isdst are not read;
// the fields are taken as in range (no normalising).
Time ToSeconds(const Tm& t);

}  // namespace orlix::calendar
