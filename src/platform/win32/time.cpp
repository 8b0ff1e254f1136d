// Local time and strftime for orlix32: the zone that the start-up chooses
// once (TZ, else the system's), and the shared calendar and formatter.
#include "platform/common/timefmt.h"
#include "platform/common/zone.h"
#include "platform/services.h"
#include "platform/win32/runtime.h"
#include "platform/win32/zonechoice.h"

namespace orlix::rt {
namespace {

// The zone, set up once by the start-up before the program runs.
zone::Zone gZone{};

}  // namespace

void SetUpZone(const char* tz, long biasMinutes, bool daylightInEffect) {
  gZone = win32::ChooseZone(tz, biasMinutes, daylightInEffect);
}

const Tm& LocalTime(Time t) {
  constinit static Tm local{};
  local = zone::ToLocal(t, gZone);
  return local;
}

bool SteadyLocalDay(Time t, Time& first) { return zone::SteadyDay(t, gZone, first); }

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Win32, gZone);
}

}  // namespace orlix::rt
