// The date and time words of a DOS directory entry, as find-first and
// find-next leave them in a find record: the local clock, to two seconds.
#pragma once

#include <stdint.h>

#include "platform/common/timetypes.h"

namespace orlix::dos {

// The broken-down local time that a date word ((year - 1980) << 9 |
// month << 5 | day) and a time word (hours << 11 | minutes << 5 |
// seconds / 2) hold; tm_wday, tm_yday and tm_isdst are left 0.
constexpr Tm FromDateTimeWords(uint16_t date, uint16_t time) {
  Tm local{};
  local.tm_year = (date >> 9) + 80;
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  return local;
}

// Whether a time word is a reading of the clock: the word holds hours to
// 31, minutes to 63 and seconds to 62.
constexpr bool IsClockReading(uint16_t time) {
  return (time >> 11) < 24 && (time & 0x7E0) < (60 << 5) && (time & 0x1F) < 30;
}

// The seconds since midnight that a time word holds, where it is a reading
// of the clock.
constexpr uint32_t SecondsOfClock(uint16_t time) {
  const uint32_t minutes = (time >> 11) * uint32_t{60} + ((time >> 5) & 0x3F);
  return minutes * 60 + (time & 0x1F) * uint32_t{2};
}

}  // namespace orlix::dos
