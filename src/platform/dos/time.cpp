// localtime and strftime for the DOS build.
//
// The zone is TZ's, read once per run (RunZone); the formatting's "%Z" names
// the zone of the last conversion, and the default zone before the first.
#include <new>

#include "platform/common/timefmt.h"
#include "platform/common/zone.h"
#include "platform/dos/dostime.h"
#include "platform/dos/kernel.h"
#include "platform/dos/recordstatus.h"
#include "platform/dos/runzone.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// The default zone, until the first conversion.
constinit const zone::Zone kDefaultZone{18000, true, "EST", "EDT"};
constinit const zone::Zone* gShownZone = &kDefaultZone;

constinit zone::Zone gRunZone{};
constinit bool gRunZoneRead = false;

// Out of line: the zone's reading wants an aligned frame, which the
// conversions that take the zone read would otherwise pay for every time.
[[gnu::noinline]] void ReadRunZone() {
  gRunZone = zone::ForDos(dos::GetEnvironment("TZ"));
  gRunZoneRead = true;
}

}  // namespace

const zone::Zone& RunZone() {
  if (!gRunZoneRead) ReadRunZone();
  return gRunZone;
}

// The last time converted and its local time: the zone stays the same for
// the run, and the entries of a folder often share their time.
constinit bool gLastLocalSet = false;
constinit Time gLastTime = 0;
constinit Tm gLastLocal{};

const Tm& LocalTime(Time t) {
  gShownZone = &RunZone();
  if (!gLastLocalSet || t != gLastTime) {
    // The time of the entry just read is taken from its directory words;
    // another is made in place, as a copy through the frame would be two
    // moves of nine words.
    if (!record_detail::LocalOfLastStamp(t, gLastLocal))
      ::new (&gLastLocal) Tm(zone::ToLocal(t, *gShownZone));
    gLastTime = t;
    gLastLocalSet = true;
  }
  return gLastLocal;
}

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Dos, *gShownZone);
}

// The steps' day is the date word of their last text, where that was made
// from a reading of the clock on a day that keeps one offset all day: a
// stamp of that date whose time word reads the clock is of that day and
// offset, and only the clock's conversions change. Its calendar time is not
// made.
bool ReclockTime(char* out, size_t max, timefmt::Steps& steps, const FileStatus& status) {
  const uint32_t stamp = status.st_stamp;
  const uint16_t time = static_cast<uint16_t>(stamp);
  if (steps.day == 0 || steps.day != stamp >> 16 || !dos::IsClockReading(time)) return false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  dos::ClockReading(time, hour, minute, second);
  return timefmt::Reclock(out, max, steps, timefmt::XForm::Dos, hour, minute, second);
}

// A text of a stamp that reads the clock on a day of one offset marks the
// steps with its date.
size_t StrFTime(char* out, size_t max, const char* format, timefmt::Steps& steps,
                const FileStatus& status) {
  const Tm& local = LocalTime(LastWriteTime(status));
  const size_t made =
      timefmt::Format(out, max, format, steps, local, timefmt::XForm::Dos, *gShownZone);
  const uint32_t stamp = status.st_stamp;
  if (steps.made && record_detail::IsSteadyClock(stamp)) steps.day = stamp >> 16;
  return made;
}

}  // namespace orlix::rt
