// The status that a search's record gives for its entry. Internal to
// platform/dos/.
//
// The directory streams and the wildcard search give it for every entry
// they hand out, so it is defined here, where they take it with no call. A
// date and time that differ from the last ones converted are converted by
// stat.cpp.
#pragma once

#include <stdint.h>

#include "platform/common/attributes.h"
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

// The last date and time converted, and their calendar time: the entries of
// a folder often share their time, and the zone stays the same for the run.
struct LastStamp {
  bool set;
  uint16_t date;
  uint16_t time;
  Time value;
};
inline constinit LastStamp gLastStamp{false, 0, 0, 0};

// Converts a date and time other than the last ones and keeps them as the
// last (stat.cpp).
Time ConvertDosDateTime(uint16_t date, uint16_t time);

// Sets local to the local time of t, when t is the last time converted and
// on a day that keeps one offset all day, and is true; else false (stat.cpp).
bool LocalOfLastStamp(Time t, Tm& local);

}  // namespace record_detail

// The calendar time of a DOS directory date and time, which hold the local
// clock with two-second resolution.
inline Time FromDosDateTime(uint16_t date, uint16_t time) {
  using record_detail::gLastStamp;
  if (gLastStamp.set && gLastStamp.date == date && gLastStamp.time == time)
    return gLastStamp.value;
  return record_detail::ConvertDosDateTime(date, time);
}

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
