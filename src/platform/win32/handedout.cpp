// orlix32's search primitives over FindFirstFileA and FindNextFileA, and
// the entry a search has just handed out (handedout.h). Ordinary hosted C++
// over KERNEL32; the only file-level state is that entry's record.
#include "platform/win32/handedout.h"

#include <string.h>

#include "platform/common/pathsplit.h"
#include "platform/win32/rules.h"
#include "platform/win32/runtime.h"

namespace orlix::rt {

static_assert(sizeof(WIN32_FIND_DATAA) <= sizeof(FindRecord::data),
              "the search record must hold the platform's find data");
static_assert(alignof(WIN32_FIND_DATAA) <= 8, "the find data must fit the record's alignment");

bool FindFirst(FindRecord& rec, const char* name, const char* text) {
  WIN32_FIND_DATAA* data = new (rec.data) WIN32_FIND_DATAA{};
  const std::string_view dir = pathsplit::SearchDirectoryPart(name);
  // A directory part that does not fit names no entry: none is answered.
  if (dir.size() < sizeof rec.dir) {
    memcpy(rec.dir, dir.data(), dir.size());
    rec.dirLength = static_cast<unsigned>(dir.size());
  } else {
    rec.dirLength = kNoDir;
  }
  SetLastError(0);
  const HANDLE h = FindFirstFileA(text != nullptr ? text : name, data);
  if (h == INVALID_HANDLE_VALUE) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  rec.handle = h;
  return true;
}

// The end of the search is no error: only a failure sets the error number.
bool FindNext(FindRecord& rec) {
  if (!FindNextFileA(static_cast<HANDLE>(rec.handle), Data(rec))) {
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES) SetErrorFromWin32(error);
    return false;
  }
  return true;
}

void FindEnd(FindRecord& rec) { FindClose(static_cast<HANDLE>(rec.handle)); }

namespace {

// The record of the entry handed out last, or null.
const FindRecord* gHandedOut = nullptr;

}  // namespace

void HandOut(const FindRecord& rec) { gHandedOut = &rec; }
const FindRecord* HandedOutRecord() { return gHandedOut; }
void Forget(const FindRecord& rec) {
  if (gHandedOut == &rec) gHandedOut = nullptr;
}

std::string_view DirOf(const FindRecord& rec) {
  return rec.dirLength == kNoDir ? std::string_view() : std::string_view(rec.dir, rec.dirLength);
}

const WIN32_FIND_DATAA* HandedOutEntry(const char* path) {
  if (gHandedOut == nullptr || gHandedOut->dirLength == kNoDir) return nullptr;
  const WIN32_FIND_DATAA* data = Data(*gHandedOut);
  return pathsplit::NamesSearchEntry(path, DirOf(*gHandedOut), data->cFileName) ? data : nullptr;
}

}  // namespace orlix::rt
