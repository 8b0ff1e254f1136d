// Calendar time and broken-down time, as the time services use them.
#pragma once

#include <stdint.h>

namespace orlix {

// Seconds since 1970-01-01 00:00:00 UTC. 64 bits: DOS dates run to 2107, and
// a time before 1970 must stay representable.
using Time = int64_t;

// Broken-down time, as localtime delivers it.
struct Tm {
  int tm_sec;    // 0-59
  int tm_min;    // 0-59
  int tm_hour;   // 0-23
  int tm_mday;   // 1-31
  int tm_mon;    // 0-11
  int tm_year;   // years since 1900
  int tm_wday;   // 0-6, 0 = Sunday
  int tm_yday;   // 0-365
  int tm_isdst;  // 1 for a daylight time
};

}  // namespace orlix
