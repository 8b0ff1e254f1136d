// Calendar arithmetic: days from a civil date and back.
//
// The conversion counts in 400-year eras of 146097 days, each starting on
// 1 March, so that the leap day falls at the end of the counted year and the
// month lengths from March on follow one linear formula. Division always
// rounds toward minus infinity here, so times before 1970 come out right.
#include "platform/common/calendar.h"

namespace orlix::calendar {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPerEra = 146097;       // 400 Gregorian years
constexpr int64_t kEpochFromMarch0 = 719468;  // 0000-03-01 to 1970-01-01

// Quotient rounded toward minus infinity (d > 0).
constexpr int64_t FloorDiv(int64_t n, int64_t d) {
  const int64_t q = n / d;
  return (n % d < 0) ? q - 1 : q;
}

// The civil date of a day count from 1970-01-01.
struct Civil {
  int64_t year;
  int month;  // 1-12
  int day;    // 1-31
};

Civil CivilFromDays(int64_t days) {
  const int64_t z = days + kEpochFromMarch0;
  const int64_t era = FloorDiv(z, kDaysPerEra);
  const int64_t doe = z - era * kDaysPerEra;                              // 0-146096
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0-399
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);            // 0-365, from 1 March
  const int64_t mp = (5 * doy + 2) / 153;                                 // 0 = March
  Civil c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
  return c;
}

}  // namespace

int64_t DaysFromCivil(int64_t year, int month, int day) {
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;                                   // 0-399
  const int64_t mp = month > 2 ? month - 3 : month + 9;                // 0 = March
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;                    // 0-365
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0-146096
  return era * kDaysPerEra + doe - kEpochFromMarch0;
}

int WeekdayOfDay(int64_t days) {
  const int64_t wday = (days + 4) % 7;
  return static_cast<int>(wday < 0 ? wday + 7 : wday);
}

namespace {

// FromSeconds keeps the date of the day it met last, [start, start + 1 day),
// and ToSeconds the day count of the date it met last: the times of a
// listing fall on few days, and the 64-bit divisions cost the DOS build
// dearly. Neither changes a result.
struct DayMemo {
  Time start;  // no day yet: start > end
  Time end;
  Tm date;  // the date fields, the time of day 0
};

struct DateMemo {
  bool set;  // false until the first date
  int year;  // tm_year, tm_mon and tm_mday as given
  int mon;
  int mday;
  int64_t days;
};

constinit DayMemo gDay{1, 0, {}};
constinit DateMemo gDate{false, 0, 0, 0, 0};

}  // namespace

Tm FromSeconds(Time t) {
  if (t < gDay.start || t >= gDay.end) {
    const int64_t days = FloorDiv(t, kSecondsPerDay);
    const Civil c = CivilFromDays(days);
    Tm tm{};
    tm.tm_mday = c.day;
    tm.tm_mon = c.month - 1;
    tm.tm_year = static_cast<int>(c.year - 1900);
    tm.tm_wday = WeekdayOfDay(days);
    tm.tm_yday = static_cast<int>(days - DaysFromCivil(c.year, 1, 1));
    gDay = DayMemo{days * kSecondsPerDay, days * kSecondsPerDay + kSecondsPerDay, tm};
  }
  const int secs = static_cast<int>(t - gDay.start);  // 0-86399
  Tm tm = gDay.date;
  tm.tm_sec = secs % 60;
  tm.tm_min = secs / 60 % 60;
  tm.tm_hour = secs / 3600;
  return tm;
}

Time ToSeconds(const Tm& t) {
  if (!gDate.set || t.tm_year != gDate.year || t.tm_mon != gDate.mon || t.tm_mday != gDate.mday)
    gDate = DateMemo{true, t.tm_year, t.tm_mon, t.tm_mday,
                     DaysFromCivil(int64_t{t.tm_year} + 1900, t.tm_mon + 1, t.tm_mday)};
  return gDate.days * kSecondsPerDay + int64_t{t.tm_hour} * 3600 + int64_t{t.tm_min} * 60 +
         t.tm_sec;
}

}  // namespace orlix::calendar
