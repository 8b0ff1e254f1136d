// Zone set-up from TZ or the build's default, and the daylight rule.
#include "platform/common/zone.h"

#include "platform/common/calendar.h"

namespace orlix::zone {
namespace {

constexpr int32_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int32_t kMaxTzHours = 9999;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CopyName(char (&to)[4], const char* from) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
  to[3] = '\0';
}

// The calendar day (days since 1970-01-01) of the last Sunday of a month,
// or of its first Sunday.
int64_t LastSunday(int64_t year, int month) {
  const int64_t last = (month == 12 ? calendar::DaysFromCivil(year + 1, 1, 1)
                                    : calendar::DaysFromCivil(year, month + 1, 1)) - 1;
  return last - calendar::WeekdayOfDay(last);
}

int64_t FirstSunday(int64_t year, int month) {
  const int64_t first = calendar::DaysFromCivil(year, month, 1);
  return first + (7 - calendar::WeekdayOfDay(first)) % 7;
}

// One year's daylight period in local standard time, [start, end), and the
// year itself, [first, next). Empty until the first time is looked at.
struct DaylightYear {
  Time first;
  Time next;
  Time start;
  Time end;
};

constinit DaylightYear gYear{1, 0, 0, 0};

}  // namespace

bool ParseTz(const char* value, Zone& out) {
  if (value == nullptr) return false;
  for (int i = 0; i < 3; ++i)
    if (!IsLetter(value[i])) return false;
  const char* p = value + 3;
  if (*p != '+' && *p != '-' && !IsDigit(*p)) return false;

  Zone z{};
  CopyName(z.standardName, value);
  const bool east = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int32_t hours = 0;
  for (; IsDigit(*p); ++p) {
    hours = hours * 10 + (*p - '0');
    if (hours > kMaxTzHours) hours = kMaxTzHours;
  }
  z.westSeconds = (east ? -hours : hours) * kHour;

  // Minutes and anything else before the daylight name play no part.
  while (*p != '\0' && !IsLetter(*p)) ++p;
  if (IsLetter(p[0]) && IsLetter(p[1]) && IsLetter(p[2])) {
    CopyName(z.daylightName, p);
    z.daylight = true;
  }
  out = z;
  return true;
}

Zone ForDos(const char* tz) {
  Zone z;
  if (ParseTz(tz, z)) return z;
  z = Zone{};
  z.westSeconds = 5 * kHour;
  z.daylight = true;
  CopyName(z.standardName, "EST");
  CopyName(z.daylightName, "EDT");
  return z;
}

Zone ForWin32(const char* tz, int32_t biasWestSeconds, bool daylightInEffect) {
  Zone z;
  if (ParseTz(tz, z)) return z;
  z = Zone{};
  z.westSeconds = biasWestSeconds;
  z.daylight = daylightInEffect;
  return z;
}

// Daylight time begins at 02:00 local standard time on the first Sunday of
// April from 1987 on (the last Sunday of April before), and ends at 02:00
// local standard time on the last Sunday of October. Both lie inside the
// year, so a time outside them is standard time whatever its month. The
// period is worked out once for the year met last: a listing's times mostly
// fall in a few years.
bool InDaylight(Time localStandard) {
  if (localStandard < gYear.first || localStandard >= gYear.next) {
    const int64_t year = int64_t{calendar::FromSeconds(localStandard).tm_year} + 1900;
    const int64_t startDay = year <= 1986 ? LastSunday(year, 4) : FirstSunday(year, 4);
    gYear.first = calendar::DaysFromCivil(year, 1, 1) * kDay;
    gYear.next = calendar::DaysFromCivil(year + 1, 1, 1) * kDay;
    gYear.start = startDay * kDay + 2 * kHour;
    gYear.end = LastSunday(year, 10) * kDay + 2 * kHour;
  }
  return localStandard >= gYear.start && localStandard < gYear.end;
}

namespace {

Tm ByRuleToLocal(Time t, const Zone& zone) {
  Time standard = t - zone.westSeconds;
  if (standard < 0) return calendar::FromSeconds(0);
  if (zone.daylight && InDaylight(standard)) {
    Tm tm = calendar::FromSeconds(standard + kHour);
    tm.tm_isdst = 1;
    return tm;
  }
  return calendar::FromSeconds(standard);
}

// The clock reading is first tried as daylight time (one hour ahead of
// standard); when the standard time that gives lies in the daylight period,
// that is the reading. Otherwise it is standard time. This picks daylight
// time for the repeated hour and standard time for the skipped one.
Time ByRuleFromLocal(const Tm& local, const Zone& zone) {
  const Time clock = calendar::ToSeconds(local);
  Time standard = clock;
  if (zone.daylight && InDaylight(clock - kHour)) standard = clock - kHour;
  return standard + zone.westSeconds;
}

// The local day that ToLocal or FromLocal met last, in the zone it met it
// in: the instant of its first second, that second's local time, and
// whether the day keeps one offset from its first second to its last
// (daylight time neither begins nor ends on it). A time on such a day is
// its date, with the time of day its distance from the first second gives,
// and back; a day that changes its offset is converted by the rule.
struct SteadyDay {
  bool set;
  bool steady;
  int32_t westSeconds;
  bool daylight;
  Time first;
  Tm start;
};

constinit SteadyDay gDayMet{false, false, 0, false, 0, {}};

bool SameZone(const Zone& zone) {
  return gDayMet.westSeconds == zone.westSeconds && gDayMet.daylight == zone.daylight;
}

bool SameDate(const Tm& a, const Tm& b) {
  return a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

// Notes the day that local, the local time of instant t, falls on.
void MeetDay(Time t, const Tm& local, const Zone& zone) {
  const Time first = t - (local.tm_hour * kHour + local.tm_min * 60 + local.tm_sec);
  const Tm start = ByRuleToLocal(first, zone);
  const Tm end = ByRuleToLocal(first + kDay - 1, zone);
  gDayMet = SteadyDay{true,
                      SameDate(start, local) && SameDate(end, local) &&
                          start.tm_isdst == local.tm_isdst && end.tm_isdst == local.tm_isdst &&
                          start.tm_hour == 0 && start.tm_min == 0 && start.tm_sec == 0 &&
                          end.tm_hour == 23 && end.tm_min == 59 && end.tm_sec == 59,
                      zone.westSeconds,
                      zone.daylight,
                      first,
                      start};
}

bool InTimeOfDay(const Tm& t) {
  return t.tm_hour >= 0 && t.tm_hour < 24 && t.tm_min >= 0 && t.tm_min < 60 && t.tm_sec >= 0 &&
         t.tm_sec < 60;
}

}  // namespace

Tm ToLocal(Time t, const Zone& zone) {
  const bool onDay =
      gDayMet.set && SameZone(zone) && t >= gDayMet.first && t < gDayMet.first + kDay;
  Tm tm;
  if (onDay && gDayMet.steady) {
    const int s = static_cast<int>(t - gDayMet.first);
    tm = gDayMet.start;
    tm.tm_hour = s / kHour;
    tm.tm_min = s / 60 % 60;
    tm.tm_sec = s % 60;
  } else {
    tm = ByRuleToLocal(t, zone);
    if (!onDay) MeetDay(t, tm, zone);
  }
  return tm;
}

Time FromLocal(const Tm& local, const Zone& zone) {
  if (!InTimeOfDay(local)) return ByRuleFromLocal(local, zone);
  if (!(gDayMet.set && SameZone(zone) && SameDate(gDayMet.start, local))) {
    const Time t = ByRuleFromLocal(local, zone);
    MeetDay(t, ByRuleToLocal(t, zone), zone);
    // The reading names another day only where the rule moves it (the
    // skipped hour): then the day met is not the reading's.
    if (!SameDate(gDayMet.start, local)) return t;
  }
  if (!gDayMet.steady) return ByRuleFromLocal(local, zone);
  return gDayMet.first + local.tm_hour * kHour + local.tm_min * 60 + local.tm_sec;
}

// Midnight's reading meets the day, as FromLocal meets it for any time on
// it; the day met is the date's unless the rule moves midnight to another.
bool SteadyDayStart(const Tm& local, const Zone& zone, Time& first) {
  Tm midnight = local;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 0;
  FromLocal(midnight, zone);
  if (!(gDayMet.set && SameZone(zone) && SameDate(gDayMet.start, local) && gDayMet.steady))
    return false;
  first = gDayMet.first;
  return true;
}

// A day met that changes its offset does not span its own date, so t is
// met afresh unless it falls on a steady day met already.
bool SteadyDay(Time t, const Zone& zone, Time& first) {
  if (!(gDayMet.set && gDayMet.steady && SameZone(zone) && t >= gDayMet.first &&
        t < gDayMet.first + kDay))
    MeetDay(t, ByRuleToLocal(t, zone), zone);
  if (!gDayMet.steady) return false;
  first = gDayMet.first;
  return true;
}

}  // namespace orlix::zone
