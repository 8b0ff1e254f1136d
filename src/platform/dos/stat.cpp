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

constinit record_detail::SteadyDate record_detail::gLastDate{false, 0, 0xFFFF, 0, 0};

// A new date is asked once whether it keeps one offset all day (the first
// date, 0, is taken as one that does not, which only costs it the zone's
// conversion). A time of day beyond the clock's range goes through that
// conversion, as every time on a day that changes its offset does.
Time record_detail::FromOtherDosDateTime(uint16_t date, uint16_t time) {
  if (gLastDate.date != date) {
    Time first = 0;
    const bool steady = zone::SteadyDayStart(dos::FromDateTimeWords(date, 0), RunZone(), first);
    gLastDate = SteadyDate{steady, date, 0xFFFF, first, 0};
  }
  if (gLastDate.steady && dos::IsClockReading(time)) {
    gLastDate.time = time;
    gLastDate.value = gLastDate.first + dos::SecondsOfClock(time);
    return gLastDate.value;
  }
  return zone::FromLocal(dos::FromDateTimeWords(date, time), RunZone());
}

namespace {

constexpr uint16_t kStatAttributes = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// 0 and the record filled when the search finds path; else the DOS code.
int FindEntry(const char* path, FindRecord& rec) {
  PointTransferArea(rec);
  return dos::FindFirst(path, kStatAttributes);
}

}  // namespace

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
      status.st_ctime = FromDosDateTime((0 << 9) | (1 << 5) | 1, 0);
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
