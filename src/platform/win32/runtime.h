// What the Windows runtime's own files share beyond services.h: the error
// number set from a Win32 code and the zone set-up that the start-up makes
// once.
#pragma once

namespace orlix::rt {

// Sets the error number from a GetLastError code.
void SetErrorFromWin32(unsigned long error);
// Chooses the zone for the whole run: TZ (null when absent), the system's
// bias in minutes west of UTC, and whether the system reports daylight time
// in effect now.
void SetUpZone(const char* tz, long biasMinutes, bool daylightInEffect);

}  // namespace orlix::rt
