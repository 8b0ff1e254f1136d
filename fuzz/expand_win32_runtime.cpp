// What the template interpreter needs of the Windows runtime, for the
// interpreter built on the Windows profile outside Windows: the entry
// record (display.cpp, which also writes and stats, is not built here), and
// local time and formatting by the Windows rules in the zone EST5EDT, as
// platform/win32/time.cpp gives them from TZ.
#include "format/entry.h"
#include "platform/common/timefmt.h"
#include "platform/common/zone.h"

namespace orlix {

constinit EntryRecord CurrentEntry{};

namespace rt {
namespace {

const zone::Zone kZone{18000, true, "EST", "EDT"};

}  // namespace

const Tm& LocalTime(Time t) {
  static Tm local{};
  local = zone::ToLocal(t, kZone);
  return local;
}

bool SteadyLocalDay(Time t, Time& first) { return zone::SteadyDay(t, kZone, first); }

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Win32, kZone);
}

}  // namespace rt
}  // namespace orlix
