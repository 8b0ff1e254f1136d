// Directory streams and the wildcard search for orlix32, over
// FindFirstFileA and FindNextFileA.
//
// Ordinary hosted C++ over KERNEL32. Each search tells handedout.h when it
// hands out an entry and when it ends, so that the status call on the entry
// just handed out reads this search's record.
#include <windows.h>

#include "platform/common/pathsplit.h"
#include "platform/services.h"
#include "platform/win32/fullpath.h"
#include "platform/win32/handedout.h"
#include "platform/win32/rules.h"

namespace orlix::rt {
namespace {

// Skips the entries that the attribute rule drops; false when the search
// has run out.
bool SkipDropped(FindRecord& rec) {
  while (!win32::KeepFound(Data(rec)->dwFileAttributes, rec.attribMask))
    if (!FindNext(rec)) return false;
  return true;
}

// A wildcard search's entry after a step, handed out when the attribute
// rule keeps one; false when the search has run out.
bool Found(FindRecord& rec) {
  if (!SkipDropped(rec)) return false;
  HandOut(rec);
  return true;
}

}  // namespace

// FindFirstFileA's find data carries an entry's attributes, size and times
// together, whatever the program reads of them: there is nothing to spare.
void AdviseStatusReads(StatusPart) {}

// ---- Directory streams -------------------------------------------------------------

// FindFirstFileA finds every entry whatever is wanted, with its attributes
// at hand, so a stream that wants directories yields them all the same.
bool DirStream::Open(const char* path, Wanted) {
  Close();
  // Room for a path of the path capacity and the search's own tail.
  char name[profile::kPath + sizeof "\\*.*"];
  if (!win32::DirSearchName(path, name, sizeof name)) {
    SetErrorNumber(win32::kENAMETOOLONG);
    return false;
  }
  if (!FindFirst(rec_, name)) return false;
  open_ = true;
  pending_ = true;
  return true;
}

// The end of the stream closes it.
const char* DirStream::Read() {
  if (!open_) return nullptr;
  if (!pending_ && !FindNext(rec_)) {
    Close();
    return nullptr;
  }
  pending_ = false;
  HandOut(rec_);
  return Data(rec_)->cFileName;
}

// An open stream whose first entry has been read holds the entry last
// handed out.
bool DirStream::Status(FileStatus& status) const {
  if (!open_ || pending_) return false;
  const WIN32_FIND_DATAA& data = *Data(rec_);
  if (!pathsplit::RecordGivesStatus(data.cFileName)) return false;
  FillStatus(data, status);
  return true;
}

void DirStream::Close() {
  Forget(rec_);
  if (open_) FindEnd(rec_);
  open_ = false;
  pending_ = false;
}

// ---- Wildcard search ---------------------------------------------------------------

// The end of the search closes it, so an open search holds a match. A
// pattern whose base is a device name is matched against the folder's
// entries like any other, not taken for the device.
int WildSearch::First(const char* pattern, unsigned attrib) {
  Close();
  rec_.attribMask = attrib;
  char text[profile::kPath + sizeof "\\\\?\\UNC"];
  if (!FindFirst(rec_, pattern, PatternSearchText(pattern, text, sizeof text))) return -1;
  open_ = true;
  if (Found(rec_)) return 0;
  Close();
  return -1;
}

int WildSearch::Next() {
  if (!open_) return -1;
  if (FindNext(rec_) && Found(rec_)) return 0;
  Close();
  return -1;
}

const char* WildSearch::Name() const { return open_ ? Data(rec_)->cFileName : ""; }

bool WildSearch::Status(FileStatus& status) const {
  if (!open_) return false;
  const WIN32_FIND_DATAA& data = *Data(rec_);
  if (!pathsplit::RecordGivesStatus(data.cFileName)) return false;
  FillStatus(data, status);
  return true;
}

void WildSearch::Close() {
  Forget(rec_);
  if (open_) FindEnd(rec_);
  open_ = false;
}

}  // namespace orlix::rt
