// Directory streams and the wildcard search, over find-first and find-next.
//
// Several searches are open at once (one stream per level of descent, and
// the subdirectory search's own), and DOS keeps only one transfer area, so
// every call points the transfer area at its own record before it searches
// (a find-next only when another search has moved it).
//
// Each search tells handedout.h when it begins, hands out an entry and ends,
// so that the status call on the entry just handed out reads this record.
#include "platform/common/bstring.h"
#include "platform/common/pathsplit.h"
#include "platform/dos/errors.h"
#include "platform/dos/handedout.h"
#include "platform/dos/kernel.h"
#include "platform/dos/recordstatus.h"
#include "platform/dos/transfer.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// The record the transfer area was last pointed at by this runtime, which
// is the only code that points it anywhere.
constinit FindRecord* gTransferArea = nullptr;

// Every entry a stream yields: read-only, hidden, system and directories.
constexpr uint16_t kStreamAttributes =
    dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// DOS takes a search path of at most 127 characters.
constexpr size_t kSearchText = 128;

// The name DOS stores is at most 12 characters; the record's last byte is
// kept a terminator whatever a kernel leaves there.
const char* Terminated(FindRecord& rec) {
  rec.name[sizeof rec.name - 1] = '\0';
  return rec.name;
}

// A mask that holds the volume bit (0x7FFF does) makes DOS report the
// disk's volume label too. A label is no entry of the directory: it has no
// status and no path, so the search passes over it.
bool IsVolumeLabel(const FindRecord& rec) { return (rec.attrib & dos::kAttrVolume) != 0; }

// Starts a search into rec, pointing the transfer area at it first. False,
// with the error number set, when nothing is found.
bool FindFirstInto(FindRecord& rec, const char* path, uint16_t attrib, uint8_t required = 0) {
  PointTransferArea(rec);
  const int rc = dos::FindFirst(path, attrib, required);
  if (rc != 0) {
    SetDosError(rc);
    return false;
  }
  Terminated(rec);
  return true;
}

// Continues the search held in rec, pointing the transfer area at it first.
// False at the end and on a failure; only a failure sets the error number,
// since the end of a search is no error.
bool FindNextInto(FindRecord& rec) {
  KeepTransferArea(rec);
  const int rc = dos::FindNext();
  if (rc == 0) {
    Terminated(rec);
    return true;
  }
  if (rc != dos::kErrNoMoreFiles) SetDosError(rc);
  return false;
}

}  // namespace

// A record's fields, as the status members that StatusFromRecord makes of
// them: the directory bit comes from the attributes that a search always
// carries exactly, the rest of the mode from the read-only bit.
void AdviseStatusReads(StatusPart parts) {
  uint8_t fields = 0;
  if (Holds(parts, StatusPart::kSize)) fields |= dos::kFindSize;
  if (Holds(parts, StatusPart::kTime)) fields |= dos::kFindDateTime;
  if (Holds(parts, StatusPart::kMode)) fields |= dos::kFindAttributes;
  dos::AdviseFindFields(fields);
}

void PointTransferArea(FindRecord& record) {
  dos::SetTransferArea(&record);
  gTransferArea = &record;
}

void KeepTransferArea(FindRecord& record) {
  if (gTransferArea != &record) PointTransferArea(record);
}

// The search is path + "\\*.*", or path + "*.*" where the path already ends
// in a separator or a drive designator (or is empty). A search text that
// would outgrow DOS's limit fails the open rather than being cut. A stream
// that wants directories asks for them alone; where none is found it asks
// again for everything, since the open fails only on a folder without any
// entry (a root that holds files alone yields them, and the caller passes
// them by).
bool DirStream::Open(const char* path, Wanted wanted) {
  Close();
  const std::string_view dir(path);
  BoundedString<kSearchText> search;
  if (!search.Append(dir) || !search.Append(pathsplit::AllEntriesAfter(dir))) {
    SetErrorNumber(kENAMETOOLONG);
    return false;
  }
  // The first ask is a hint: finding no directory is no failure of the
  // stream, so it leaves the error number as it was.
  const int before = ErrorNumber();
  bool found = wanted == Wanted::kDirectories &&
               FindFirstInto(rec_, search.c_str(), kStreamAttributes, dos::kAttrDirectory);
  if (!found) {
    SetErrorNumber(before);
    found = FindFirstInto(rec_, search.c_str(), kStreamAttributes);
  }
  if (!found) return false;
  handedout::Opened(rec_, search.view());
  open_ = true;
  pending_ = true;
  return true;
}

// The first entry came with the open; every later one is a find-next on
// this stream's own record. The end and a failure both end the stream.
const char* DirStream::Read() {
  if (!open_) return nullptr;
  if (pending_) {
    pending_ = false;
    handedout::HandedOut(rec_);
    return rec_.name;
  }
  if (!FindNextInto(rec_)) {
    Close();
    return nullptr;
  }
  handedout::HandedOut(rec_);
  return rec_.name;
}

// An open stream whose first entry has been read holds the entry last
// handed out; the end of the stream closes it.
bool DirStream::Status(FileStatus& status) const {
  if (!open_ || pending_ || !pathsplit::RecordGivesStatus(rec_.name)) return false;
  StatusFromRecord(rec_, status);
  return true;
}

// DOS keeps no state of a search that needs releasing; the runtime forgets
// the search's entry.
void DirStream::Close() {
  if (open_) handedout::Closed(rec_);
  open_ = false;
  pending_ = false;
}

int WildSearch::First(const char* pattern, unsigned attrib) {
  Close();
  rec_.name[0] = '\0';
  if (!FindFirstInto(rec_, pattern, static_cast<uint16_t>(attrib))) return -1;
  handedout::Opened(rec_, pattern);
  open_ = true;
  if (IsVolumeLabel(rec_)) return Next();
  handedout::HandedOut(rec_);
  return 0;
}

int WildSearch::Next() {
  if (!open_) return -1;
  do {
    if (!FindNextInto(rec_)) {
      Close();
      return -1;
    }
  } while (IsVolumeLabel(rec_));
  handedout::HandedOut(rec_);
  return 0;
}

const char* WildSearch::Name() const { return rec_.name; }

// An open search holds a match: the end of the search closes it.
bool WildSearch::Status(FileStatus& status) const {
  if (!open_ || !pathsplit::RecordGivesStatus(rec_.name)) return false;
  StatusFromRecord(rec_, status);
  return true;
}

void WildSearch::Close() {
  if (open_) handedout::Closed(rec_);
  open_ = false;
}

}  // namespace orlix::rt
