// The DOS date and time of a host modification instant, by the program's
// own zone.
#pragma once

#include <cstdint>

namespace orlix::vdos {

struct DosClock {
  uint16_t date = (1 << 5) | 1;  // 1980-01-01
  uint16_t time = 0;
};

// The DOS clock of a host modification time, in the zone of the program's
// own TZ, read the first time it is needed.
DosClock DosStamp(int64_t t);

// Forgets the zone and the days worked out, so that TZ is read again.
void ResetStamps();

}  // namespace orlix::vdos
