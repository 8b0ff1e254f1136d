// The status that a search's record gives for its entry. Internal to
// platform/dos/.
//
// The directory streams and the wildcard search give it for every entry
// they hand out, so it is defined here, where they take it with no call,
// with the calendar time of a time on the last date. Another date is
// converted by stat.cpp.
#pragma once

#include <stdint.h>

#include "platform/common/attributes.h"
#include "platform/common/bstring.h"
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
  bool clock;  // time is a reading of the clock, on a day of one offset
  uint16_t date;
  uint16_t time;
  Time value;
};
inline constinit LastStamp gLastStamp{false, false, 0, 0, 0};

// The last date converted, and whether it keeps one offset all day, with
// its first second and that second's local time: the entries of a folder
// often share their day, and a time on a steady day is its distance from
// that second, and its local time the date's with the clock's reading. The
// last stamp's date is always this one.
struct LastDate {
  bool set;
  uint16_t date;
  bool steady;
  Time first;
  Tm start;
};
inline constinit LastDate gLastDate{false, 0, false, 0, {}};

// The hour, minute and second that a DOS time word holds: the words hold
// hours to 31, minutes to 63 and seconds to 62, and SecondsOfDay tells a
// reading of the clock.
inline void ClockReading(uint16_t time, int& hour, int& minute, int& second) {
  hour = time >> 11;
  minute = (time >> 5) & 0x3F;
  second = (time & 0x1F) * 2;
}

// The seconds into the day at each hour that a DOS time word can hold; an
// hour beyond the clock's is far below zero, as no sum with a time word's
// minutes and seconds reaches zero from it.
struct HourSeconds {
  int32_t at[32];
};
inline constexpr HourSeconds kHourSeconds = [] {
  HourSeconds table{};
  for (int32_t h = 0; h < 32; ++h) table.at[h] = h < 24 ? h * 3600 : -(int32_t{1} << 24);
  return table;
}();

// The seconds into the day that a DOS time word holds; false for a time of
// day beyond the clock's range.
inline bool SecondsOfDay(uint16_t time, int32_t& seconds) {
  seconds = kHourSeconds.at[time >> 11] + ((time >> 5) & 0x3F) * 60 + (time & 0x1F) * 2;
  // The minute and the seconds in range, tested in the word itself.
  return seconds >= 0 && (time & 0x7E0) < (60 << 5) && (time & 0x1F) < 30;
}

// Converts a date and time of another day than the last ones, or of a day
// that changes its offset, and keeps them as the last (stat.cpp).
Time ConvertDosDateTime(uint16_t date, uint16_t time);

// Sets local to the local time of t, when t is the last time converted and
// on a day that keeps one offset all day, and is true; else false (stat.cpp).
bool LocalOfLastStamp(Time t, Tm& local);

// Sets hour, minute and second to the local clock of a stamp (date word
// high, time word low) when its date is the last date converted, a day that
// keeps one offset all day, whose six date fields (tm_mday to tm_isdst) are
// day's, and its time word is a reading of the clock; true then, else false.
inline bool ClockOfStamp(uint32_t stamp, const Tm& day, int& hour, int& minute, int& second) {
  const uint16_t time = static_cast<uint16_t>(stamp);
  int32_t seconds = 0;
  if (!(gLastDate.steady && gLastDate.date == stamp >> 16 && SecondsOfDay(time, seconds) &&
        bytes::SameWords(&day.tm_mday, &gLastDate.start.tm_mday, 6)))
    return false;
  ClockReading(time, hour, minute, second);
  return true;
}

}  // namespace record_detail

// The calendar time of a DOS directory date and time, which hold the local
// clock with two-second resolution. Another time of the last date, on a
// steady day, is its distance from the day's first second.
inline Time FromDosDateTime(uint16_t date, uint16_t time) {
  using namespace record_detail;
  if (gLastStamp.set && gLastStamp.date == date) {
    if (gLastStamp.time == time) return gLastStamp.value;
    int32_t seconds = 0;
    if (gLastDate.steady && SecondsOfDay(time, seconds)) {
      gLastStamp.clock = true;
      gLastStamp.time = time;
      gLastStamp.value = gLastDate.first + seconds;
      return gLastStamp.value;
    }
  }
  return ConvertDosDateTime(date, time);
}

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
