// stat for the DOS build, through find-first.
//
// DOS has no status call for a name; its directory search gives the entry's
// attributes, size and last-write date and time. The search looks for
// hidden, system and directory entries as well. A root directory has no
// entry of its own, and a path such as "SUB\\.." may not be found as typed,
// so where the search finds nothing the path is resolved and either known
// to be a root or searched again in its resolved form.
//
// The entry that a directory stream or a wildcard search has just handed
// out is answered from that search's record (handedout.h), with no search
// of its own.
#include "platform/common/pathsplit.h"
#include "platform/common/zone.h"
#include "platform/dos/dostime.h"
#include "platform/dos/errors.h"
#include "platform/dos/handedout.h"
#include "platform/dos/kernel.h"
#include "platform/dos/recordstatus.h"
#include "platform/dos/runzone.h"
#include "platform/dos/transfer.h"
#include "platform/services.h"

namespace orlix::rt {

namespace {

// The last date and time converted, and their calendar time: the entries of
// a folder often share their time, and the zone stays the same for the run.
struct LastStamp {
  bool set;
  bool clock;  // time is a reading of the clock, on a day of one offset
  uint16_t date;
  uint16_t time;
  Time value;
};
constinit LastStamp gLastStamp{false, false, 0, 0, 0};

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
constinit LastDate gLastDate{false, 0, false, 0, {}};

}  // namespace

// The last stamp again, or its time of day on the last date: on a steady
// day, the distance from the day's first second. A time of day beyond the
// clock's range goes through the zone's conversion, as every time on a day
// that changes its offset does.
Time record_detail::FromDosDateTime(uint16_t date, uint16_t time) {
  if (gLastStamp.set && gLastStamp.date == date && gLastStamp.time == time)
    return gLastStamp.value;
  if (!gLastDate.set || gLastDate.date != date) {
    Time first = 0;
    const bool steady = zone::SteadyDayStart(dos::FromDateTimeWords(date, 0), RunZone(), first);
    gLastDate = LastDate{true, date, steady, first,
                         steady ? zone::ToLocal(first, RunZone()) : Tm{}};
  }
  const bool clock = gLastDate.steady && dos::IsClockReading(time);
  Time value = 0;
  if (clock) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    dos::ClockReading(time, hour, minute, second);
    value = gLastDate.first + (hour * 3600 + minute * 60 + second);
  } else {
    value = zone::FromLocal(dos::FromDateTimeWords(date, time), RunZone());
  }
  gLastStamp = LastStamp{true, clock, date, time, value};
  return value;
}

// The last time converted, on a steady day, is the clock's reading on its
// date: what the zone's conversion back would give, with no division.
bool record_detail::LocalOfLastStamp(Time t, Tm& local) {
  if (!(gLastStamp.clock && t == gLastStamp.value && gLastDate.date == gLastStamp.date))
    return false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  dos::ClockReading(gLastStamp.time, hour, minute, second);
  local = gLastDate.start;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return true;
}

bool record_detail::IsSteadyClock(uint32_t stamp) {
  return gLastStamp.clock && gLastStamp.date == stamp >> 16 &&
         gLastStamp.time == static_cast<uint16_t>(stamp);
}

namespace {

constexpr uint16_t kStatAttributes = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// 0 and the record filled when the search finds path; else the DOS code.
int FindEntry(const char* path, FindRecord& rec) {
  PointTransferArea(rec);
  return dos::FindFirst(path, kStatAttributes);
}

}  // namespace

Time LastWriteTime(const FileStatus& status) {
  if (status.st_stamp == 0) return status.st_ctime;
  return record_detail::FromDosDateTime(static_cast<uint16_t>(status.st_stamp >> 16),
                                        static_cast<uint16_t>(status.st_stamp));
}

int Stat(const char* path, FileStatus& status) {
  if (const FindRecord* handed = handedout::Lookup(path)) {
    StatusFromRecord(*handed, status);
    return 0;
  }
  FindRecord rec{};
  int rc = FindEntry(path, rec);
  if (rc != 0) {
    char resolved[profile::kPath];
    if (!FullPath(resolved, sizeof resolved, path)) return -1;
    if (pathsplit::IsDriveRoot(resolved)) {
      using namespace record_detail;
      status.st_mode = S_IFDIR | kRead | kWrite | kExec;
      status.st_size = 0;
      // 1980-01-01 00:00:00 local: the first DOS date at midnight.
      status.st_stamp = StampOf((0 << 9) | (1 << 5) | 1, 0);
      return 0;
    }
    rc = FindEntry(resolved, rec);
    if (rc != 0) {
      SetDosError(rc);
      return -1;
    }
  }
  StatusFromRecord(rec, status);
  return 0;
}

}  // namespace orlix::rt
