// localtime and strftime for the DOS build.
//
// The zone is set up again from TZ before every conversion, as the DOS
// runtime does; the formatting's "%Z" names the zone of the last one.
#include "common/timefmt.h"
#include "common/zone.h"
#include "kernel.h"
#include "services.h"

namespace orlix::rt {
namespace {

// The default zone, until the first conversion reads TZ.
constinit zone::Zone gZone{18000, true, "EST", "EDT"};

}  // namespace

Tm LocalTime(Time t) {
  gZone = zone::ForDos(dos::GetEnvironment("TZ"));
  return zone::ToLocal(t, gZone);
}

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Dos, gZone);
}

}  // namespace orlix::rt
