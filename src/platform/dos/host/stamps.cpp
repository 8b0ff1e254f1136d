// The DOS clock of an instant in the program's zone: seconds rounded down to
// even, clamped to DOS's range of 1980-01-01 .. 2107-12-31. The zone's
// conversion, as the program's own time services make it, is worked out
// once per day: daylight time begins and ends only at 02:00 local standard
// time, so the state at midnight and at 02:00 tell it for the whole day.
#include "platform/dos/host/stamps.h"

#include "platform/common/calendar.h"
#include "platform/common/zone.h"
#include "platform/dos/kernel.h"

namespace orlix::vdos {
namespace {

// Beyond DOS's range, before the zone's offset is applied: the year 2200.
constexpr int64_t kFarFuture = 7258118400;
constexpr int64_t kDay = 86400;
constexpr int64_t kSwitch = 2 * 3600;

// The days DosStamp last worked out: the local standard day with whether
// it is in daylight time before and from 02:00, and the local day shown with
// its date.
struct StampCache {
  int64_t standardDay = -1;
  bool daylightEarly = false;
  bool daylightLate = false;
  int64_t shownDay = -1;
  int year = 0;
  int month = 0;
  int mday = 0;
};

struct Stamps {
  bool zoneReady = false;
  zone::Zone zone{};  // the program's own zone, from its TZ
  StampCache days;
};

Stamps gStamps;

// The local instant shown for a standard-time instant of a day at or after
// 1970, with that day's date worked out in the cache; returns its year.
int ShownYear(int64_t standard, int64_t& shown) {
  Stamps& s = gStamps;
  StampCache& c = s.days;
  const int64_t day = standard / kDay;
  if (day != c.standardDay) {
    c.standardDay = day;
    c.daylightEarly = s.zone.daylight && zone::InDaylight(day * kDay);
    c.daylightLate = s.zone.daylight && zone::InDaylight(day * kDay + kSwitch);
  }
  const bool daylight = standard - day * kDay < kSwitch ? c.daylightEarly : c.daylightLate;
  shown = standard + (daylight ? 3600 : 0);
  const int64_t shownDay = shown / kDay;
  if (shownDay != c.shownDay) {
    c.shownDay = shownDay;
    const Tm local = calendar::FromSeconds(shownDay * kDay);
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.mday = local.tm_mday;
  }
  return c.year;
}

}  // namespace

DosClock DosStamp(int64_t t) {
  Stamps& s = gStamps;
  if (!s.zoneReady) {
    s.zone = zone::ForDos(dos::GetEnvironment("TZ"));
    s.zoneReady = true;
  }
  int year = 9999;
  int64_t shown = 0;
  if (t < 0) {
    year = 0;
  } else if (t < kFarFuture) {
    const int64_t standard = t - s.zone.westSeconds;
    year = standard < 0 ? 0 : ShownYear(standard, shown);
  }
  DosClock clock;
  if (year < 1980) return clock;
  if (year > 2107) {
    clock.date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    clock.time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
    return clock;
  }
  const StampCache& c = s.days;
  const int secs = static_cast<int>(shown - c.shownDay * kDay);
  clock.date = static_cast<uint16_t>((year - 1980) << 9 | c.month << 5 | c.mday);
  clock.time = static_cast<uint16_t>((secs / 3600) << 11 | (secs / 60 % 60) << 5 | (secs % 60) / 2);
  return clock;
}

void ResetStamps() { gStamps = Stamps(); }

}  // namespace orlix::vdos
