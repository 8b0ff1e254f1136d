// The status that a search's record gives for its entry. Internal to
// platform/dos/.
//
// The directory streams and the wildcard search give it for every entry
// they hand out, so it is defined here, where they take it with no call.
#pragma once

#include <stdint.h>

#include "platform/common/attributes.h"
#include "platform/dos/dostime.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"
#include "profile.h"

namespace orlix::rt {

namespace record_detail {

// Permission bits as a C library reports them for a DOS entry: everything
// is readable, writable unless read-only, and directories searchable.
constexpr uint16_t kIFREG = 0x8000;
constexpr uint16_t kRead = 0444;
constexpr uint16_t kWrite = 0222;
constexpr uint16_t kExec = 0111;

// The last date converted, where it keeps one offset all day, and its first
// second, and the last time word read on it with its calendar time: the
// entries of a folder often share their day, or their time, and a time on
// such a day is its distance from that second (stat.cpp).
struct SteadyDate {
  bool steady;  // false where the last date changes its offset, or none was met
  uint16_t date;
  uint16_t time;  // a reading of the clock, or 0xFFFF for none
  Time first;
  Time value;  // the calendar time of time
};
extern SteadyDate gLastDate;

// FromDosDateTime for a date other than the last one, or on a day that
// changes its offset, or a time word beyond the clock's range (stat.cpp).
Time FromOtherDosDateTime(uint16_t date, uint16_t time);

// The calendar time of a DOS directory date and time, which hold the local
// clock with two-second resolution: a reading of the clock on the last
// date, the usual case, is taken here.
inline Time FromDosDateTime(uint16_t date, uint16_t time) {
  SteadyDate& last = gLastDate;
  if (last.steady && last.date == date) {
    if (last.time == time) return last.value;
    if (dos::IsClockReading(time)) {
      last.time = time;
      last.value = last.first + dos::SecondsOfClock(time);
      return last.value;
    }
  }
  return FromOtherDosDateTime(date, time);
}

}  // namespace record_detail

inline void StatusFromRecord(const profile::FindRecord& rec, FileStatus& status) {
  using namespace record_detail;
  const bool isDir = attributes::IsDirectory(rec.attrib);
  uint16_t mode = isDir ? (S_IFDIR | kExec) : kIFREG;
  mode |= kRead;
  if ((rec.attrib & dos::kAttrReadOnly) == 0) mode |= kWrite;
  status.st_mode = mode;
  status.st_size = isDir ? 0 : (uint64_t{rec.sizeHigh} << 32 | rec.size);
  status.st_ctime = FromDosDateTime(rec.date, rec.time);
}

}  // namespace orlix::rt
