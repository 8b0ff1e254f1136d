// localtime, the steady local day and strftime for the DOS build.
//
// The zone is TZ's, read once per run (RunZone); the formatting's "%Z" names
// the zone of the last conversion, and the default zone before the first.
#include <new>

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

namespace {

// The area that LocalTime hands back.
constinit Tm gLocal{};

}  // namespace

const Tm& LocalTime(Time t) {
  gShownZone = &RunZone();
  // Made in place, as a copy through the frame would be two moves of nine
  // words.
  ::new (&gLocal) Tm(zone::ToLocal(t, *gShownZone));
  return gLocal;
}

bool SteadyLocalDay(Time t, Time& first) { return zone::SteadyDay(t, RunZone(), first); }

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Dos, *gShownZone);
}

}  // namespace orlix::rt
