// Directory streams and the wildcard search for orlix32, over
// FindFirstFileA and FindNextFileA.
//
// Ordinary hosted C++ over KERNEL32. Each search tells handedout.h when it
// hands out an entry and when it ends, so that the status call on the entry
// just handed out reads this search's record.
#include <windows.h>

#include "platform/services.h"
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

// A wildcard search's entry after a step: handed out when the attribute
// rule keeps one, else the search has ended.
int Found(FindRecord& rec) {
  if (!SkipDropped(rec)) {
    Forget(rec);
    return -1;
  }
  HandOut(rec);
  return 0;
}

}  // namespace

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

const char* DirStream::Read() {
  if (!open_) return nullptr;
  if (!pending_ && !FindNext(rec_)) {
    Forget(rec_);
    return nullptr;
  }
  pending_ = false;
  HandOut(rec_);
  return Data(rec_)->cFileName;
}

void DirStream::Close() {
  Forget(rec_);
  if (open_) FindEnd(rec_);
  open_ = false;
  pending_ = false;
}

// ---- Wildcard search ---------------------------------------------------------------

int WildSearch::First(const char* pattern, unsigned attrib) {
  Close();
  rec_.attribMask = attrib;
  if (!FindFirst(rec_, pattern)) return -1;
  open_ = true;
  return Found(rec_);
}

int WildSearch::Next() {
  if (!open_ || !FindNext(rec_)) {
    Forget(rec_);
    return -1;
  }
  return Found(rec_);
}

const char* WildSearch::Name() const { return open_ ? Data(rec_)->cFileName : ""; }

void WildSearch::Close() {
  Forget(rec_);
  if (open_) FindEnd(rec_);
  open_ = false;
}

}  // namespace orlix::rt
