// The zone conversions under any TZ: ToLocal and FromLocal, and the DOS
// directory date and time words read back to a calendar time as the DOS
// runtime's status call reads them (fields from the words, then FromLocal
// in the DOS build's zone).
//
// - Any instant from local standard 1970 on comes back from its own local
//   time: FromLocal(ToLocal(t)) is t, or t - 1 hour where ToLocal(t) is the
//   standard-time showing of the repeated hour (read as daylight time, the
//   earlier instant); both show the same clock.
// - Every valid DOS date and time from 1980 to 2107 (even seconds) names an
//   instant that shows the same clock again, except in the hour daylight
//   time skips, which shows one hour later, in daylight time.
// - Invalid words (month 0 or 13, day 31 of a short month, hour 24-31,
//   minute 60-63, second 60-62) are converted without fault.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "platform/common/calendar.h"
#include "platform/common/zone.h"
#include "platform/dos/dostime.h"

namespace {

using orlix::Time;
using orlix::Tm;
namespace zone = orlix::zone;

bool SameClock(const Tm& a, const Tm& b) {
  return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
         a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year &&
         a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday;
}

void CheckInstant(Time t, const zone::Zone& z) {
  const Tm local = zone::ToLocal(t, z);
  if (t - z.westSeconds < 0) return;  // shown as local standard 1970
  const Time back = zone::FromLocal(local, z);
  if (!SameClock(zone::ToLocal(back, z), local)) abort();
  if (back == t) return;
  if (back != t - 3600 || local.tm_isdst != 0 || zone::ToLocal(back, z).tm_isdst != 1) abort();
}

int DaysIn(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 1 && leap ? 29 : kDays[month];
}

bool Valid(const Tm& x) {
  return x.tm_mon >= 0 && x.tm_mon < 12 && x.tm_mday >= 1 &&
         x.tm_mday <= DaysIn(x.tm_year + 1900, x.tm_mon) && x.tm_hour < 24 && x.tm_min < 60 &&
         x.tm_sec < 60;
}

void CheckDosWords(uint16_t date, uint16_t time, const zone::Zone& z) {
  const Tm fields = orlix::dos::FromDateTimeWords(date, time);
  const Time t = zone::FromLocal(fields, z);
  if (!Valid(fields)) return;
  const Tm shown = zone::ToLocal(t, z);
  if (shown.tm_sec == fields.tm_sec && shown.tm_min == fields.tm_min &&
      shown.tm_hour == fields.tm_hour && shown.tm_mday == fields.tm_mday &&
      shown.tm_mon == fields.tm_mon && shown.tm_year == fields.tm_year)
    return;
  // The skipped hour: 02:xx read as standard time shows as 03:xx daylight.
  if (fields.tm_hour != 2 || shown.tm_hour != 3 || shown.tm_isdst != 1 ||
      shown.tm_min != fields.tm_min || shown.tm_sec != fields.tm_sec ||
      shown.tm_mday != fields.tm_mday || shown.tm_mon != fields.tm_mon)
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const uint16_t date = fdp.ConsumeIntegral<uint16_t>();
  const uint16_t time = fdp.ConsumeIntegral<uint16_t>();
  // Instants of some 35,000 years either side of 1970: more than any file
  // time a platform reports.
  const Time t = fdp.ConsumeIntegralInRange<Time>(-(Time{1} << 40), Time{1} << 40);
  const std::string tz = fdp.ConsumeRemainingBytesAsString();
  const zone::Zone z = zone::ForDos(tz.c_str());
  CheckInstant(t, z);
  CheckDosWords(date, time, z);
  return 0;
}
