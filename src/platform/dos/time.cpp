// localtime and strftime for the DOS build.
//
// The zone is TZ's, read once per run (RunZone); the formatting's "%Z" names
// the zone of the last conversion, and the default zone before the first.
#include "platform/common/timefmt.h"
#include "platform/common/zone.h"
#include "platform/dos/kernel.h"
#include "platform/dos/runzone.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// The default zone, until the first conversion.
constinit const zone::Zone kDefaultZone{18000, true, "EST", "EDT"};
constinit const zone::Zone* gShownZone = &kDefaultZone;

constinit zone::Zone gRunZone{};
constinit bool gRunZoneRead = false;

}  // namespace

const zone::Zone& RunZone() {
  if (!gRunZoneRead) {
    gRunZone = zone::ForDos(dos::GetEnvironment("TZ"));
    gRunZoneRead = true;
  }
  return gRunZone;
}

// The last time converted and its local time: the zone stays the same for
// the run, and the entries of a folder often share their time.
constinit bool gLastLocalSet = false;
constinit Time gLastTime = 0;
constinit Tm gLastLocal{};

namespace {

// The local day of the last time converted: the instant it began, its
// local time, and whether it keeps one offset from its first second to its
// last (daylight time neither begins nor ends on it). Another time on such
// a day is that date with the time of day its distance from the start
// gives; a time on a day that changes its offset is converted as it stands.
struct LocalDay {
  bool set;
  bool steady;
  Time first;
  Tm start;
};
constinit LocalDay gLocalDay{false, false, 0, {}};

bool SameDay(const Tm& a, const Tm& b) {
  return a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year &&
         a.tm_isdst == b.tm_isdst;
}

Tm LocalOf(Time t, const zone::Zone& zone) {
  const bool onDay = gLocalDay.set && t >= gLocalDay.first && t < gLocalDay.first + 86400;
  if (onDay && !gLocalDay.steady) return zone::ToLocal(t, zone);
  if (onDay) {
    const int s = static_cast<int>(t - gLocalDay.first);
    Tm tm = gLocalDay.start;
    tm.tm_hour = s / 3600;
    tm.tm_min = s / 60 % 60;
    tm.tm_sec = s % 60;
    return tm;
  }
  const Tm tm = zone::ToLocal(t, zone);
  const Time first = t - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
  const Tm start = zone::ToLocal(first, zone);
  const Tm end = zone::ToLocal(first + 86399, zone);
  gLocalDay.steady = SameDay(start, tm) && SameDay(end, tm) && start.tm_hour == 0 &&
                     start.tm_min == 0 && start.tm_sec == 0 && end.tm_hour == 23 &&
                     end.tm_min == 59 && end.tm_sec == 59;
  gLocalDay.set = true;
  gLocalDay.first = first;
  gLocalDay.start = start;
  return tm;
}

}  // namespace

Tm LocalTime(Time t) {
  gShownZone = &RunZone();
  if (!gLastLocalSet || t != gLastTime) {
    gLastLocal = LocalOf(t, *gShownZone);
    gLastTime = t;
    gLastLocalSet = true;
  }
  return gLastLocal;
}


size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Dos, *gShownZone);
}

}  // namespace orlix::rt
