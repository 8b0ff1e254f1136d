// The status that a search's record gives for its entry. Internal to
// platform/dos/.
//
// The directory streams and the wildcard search give it for every entry
// they hand out, so it is defined here, where they take it with no call.
// It keeps the record's date and time words; their calendar time is made
// by stat.cpp when it is asked for.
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

// The calendar time of a DOS directory date and time, which hold the local
// clock with two-second resolution (stat.cpp).
Time FromDosDateTime(uint16_t date, uint16_t time);

// Sets local to the local time of t, when t is the last time converted and
// a reading of the clock on a day that keeps one offset all day, and is
// true; else false (stat.cpp).
bool LocalOfLastStamp(Time t, Tm& local);

// Whether the stamp (date word high, time word low) is the last converted
// and a reading of the clock on a day that keeps one offset all day
// (stat.cpp).
bool IsSteadyClock(uint32_t stamp);

}  // namespace record_detail

// The date and time words as one stamp, the date high.
constexpr uint32_t StampOf(uint16_t date, uint16_t time) { return uint32_t{date} << 16 | time; }

inline void StatusFromRecord(const profile::FindRecord& rec, FileStatus& status) {
  using namespace record_detail;
  const bool isDir = attributes::IsDirectory(rec.attrib);
  uint16_t mode = isDir ? (S_IFDIR | kExec) : kIFREG;
  mode |= kRead;
  if ((rec.attrib & dos::kAttrReadOnly) == 0) mode |= kWrite;
  status.st_mode = mode;
  status.st_size = isDir ? 0 : (uint64_t{rec.sizeHigh} << 32 | rec.size);
  // The calendar time is made when it is asked for (LastWriteTime). Words
  // that are both 0 make the stamp 0, which says that st_ctime holds the
  // time: that one is made now.
  status.st_stamp = StampOf(rec.date, rec.time);
  if (status.st_stamp == 0) status.st_ctime = FromDosDateTime(0, 0);
}

}  // namespace orlix::rt
