// The local-time zone and its rules, shared by both builds.
//
// A zone is a standard offset west of UTC, whether the daylight rule
// applies, and the two names "%Z" shows. The daylight rule is the one both
// platforms' runtimes use: counted in local standard time, daylight time
// runs from 02:00 on the first Sunday of April (the last Sunday of April in
// the years up to 1986) until 02:00 on the last Sunday of October, and a
// daylight time is shown one hour later.
//
// Freestanding: functions over the zone record; the daylight rule keeps the
// dates of the year it met last, which changes no result.
#pragma once

#include <stdint.h>

#include "platform/common/timetypes.h"

namespace orlix::zone {

struct Zone {
  int32_t westSeconds;   // offset west of UTC of local standard time (EST: 18000)
  bool daylight;         // whether the daylight rule applies
  char standardName[4];  // "EST"; may be empty
  char daylightName[4];  // "EDT"; may be empty
};

// Reads TZ in the form "EST5EDT": three ASCII letters of either case, a
// whole-hour offset west of UTC (an optional sign and digits; whatever
// follows the hours, such as ":30", plays no part, and a sign with no digits
// is 0 hours), then optionally three letters naming daylight time, which
// turn the daylight rule on. The first three letters after the hours are
// taken, wherever they stand. Offsets beyond 9999 hours are held at 9999.
// False, with out unchanged, when value is null or does not begin with three
// letters followed by a sign or a digit.
bool ParseTz(const char* value, Zone& out);

// The DOS build's zone: TZ if accepted, else EST, 5 hours west, with
// daylight time EDT.
Zone ForDos(const char* tz);

// The Windows build's zone: TZ if accepted, else the system's standard
// offset (biasWestSeconds, GetTimeZoneInformation's Bias in seconds), with
// the daylight rule only when the system reports daylight time in effect at
// start, and empty names.
Zone ForWin32(const char* tz, int32_t biasWestSeconds, bool daylightInEffect);

// Whether a local standard time (seconds since 1970-01-01 00:00:00 local
// standard time) lies in daylight time by the rule above.
bool InDaylight(Time localStandard);

// localtime: t in local time by the zone and the daylight rule. A time that
// comes out before 1970-01-01 00:00:00 local standard time is shown as
// exactly that instant (a Thursday, tm_isdst 0), in both builds.
Tm ToLocal(Time t, const Zone& zone);

// The inverse, for the DOS build's directory records, which hold local
// time: the fields year/mon/mday/hour/min/sec as the local clock showed
// them, back to a calendar time, so that ToLocal(FromLocal(x)) shows x
// again. Two local hours a year are not one-to-one:
//  - the skipped hour (02:00-02:59 on the day daylight time begins) never
//    comes out of ToLocal; it is read as standard time, which ToLocal then
//    shows one hour later, as the clock would have read at that instant;
//  - the repeated hour (02:00-02:59 on the day daylight time ends, shown
//    first in daylight and then in standard time) is read as daylight time,
//    the earlier of the two instants.
// Times before 1970 local standard time are converted as they stand (no
// clamp): the result is then below the zone offset.
Time FromLocal(const Tm& local, const Zone& zone);

// Whether the date of local (its year, month and day) keeps one offset the
// whole day, with first its first second: FromLocal of a time of day on it
// (hour 0-23, minute and second 0-59) is then first and the time of day's
// distance from midnight. False on a day that daylight time begins or ends
// on.
bool SteadyDayStart(const Tm& local, const Zone& zone, Time& first);

// Whether the local day that t falls on keeps one offset the whole day, with
// first its first second: ToLocal of a time on it is then its date, with the
// clock of its distance from first. False on a day that daylight time
// begins or ends on, and for a time shown as the start of 1970.
bool SteadyDay(Time t, const Zone& zone, Time& first);

}  // namespace orlix::zone
