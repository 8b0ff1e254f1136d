// How orlix32 picks its zone, apart from the one system call that feeds it.
//
// The start-up reads TZ and GetTimeZoneInformation once; this turns their
// answers into the zone of the run, so the choice is tested on the host with
// stand-in answers.
#pragma once

#include "platform/common/zone.h"

namespace orlix::win32 {

// tz is the TZ value or null; biasMinutes is the system's standard offset
// (Bias + StandardBias, minutes west of UTC); daylightInEffect is whether the system said daylight time
// is in effect at start.
inline zone::Zone ChooseZone(const char* tz, long biasMinutes, bool daylightInEffect) {
  return zone::ForWin32(tz, static_cast<int32_t>(biasMinutes * 60), daylightInEffect);
}

}  // namespace orlix::win32
