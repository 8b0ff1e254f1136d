// orlix32's runtime, part two: paths, file status, directory streams and the
// wildcard search, over GetFullPathNameA and FindFirstFileA/FindNextFileA.
//
// Ordinary hosted C++ over KERNEL32. The search record of the core is
// opaque storage that holds the find handle and a WIN32_FIND_DATAA; its
// owner knows whether a search started, and closes the handle of one that
// did on every way out.
#include <windows.h>

#include <string.h>

#include <new>

#include "common/pathsplit.h"
#include "services.h"
#include "win32/rules.h"
#include "win32/runtime.h"

namespace orlix::rt {

static_assert(sizeof(WIN32_FIND_DATAA) <= sizeof(FindRecord::data),
              "the search record must hold the platform's find data");
static_assert(alignof(WIN32_FIND_DATAA) <= 8, "the find data must fit the record's alignment");

namespace {

WIN32_FIND_DATAA* Data(FindRecord& rec) {
  return std::launder(reinterpret_cast<WIN32_FIND_DATAA*>(rec.data));
}
const WIN32_FIND_DATAA* Data(const FindRecord& rec) {
  return std::launder(reinterpret_cast<const WIN32_FIND_DATAA*>(rec.data));
}

// Starts a search on name into rec: true with the first entry in the
// record, false with the error number set when nothing is found. Only a
// search that started holds a handle; its owner ends it with FindEnd.
bool FindFirst(FindRecord& rec, const char* name) {
  WIN32_FIND_DATAA* data = new (rec.data) WIN32_FIND_DATAA{};
  SetLastError(0);
  const HANDLE h = FindFirstFileA(name, data);
  if (h == INVALID_HANDLE_VALUE) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  rec.handle = h;
  return true;
}

bool FindNext(FindRecord& rec) {
  if (!FindNextFileA(static_cast<HANDLE>(rec.handle), Data(rec))) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  return true;
}

void FindEnd(FindRecord& rec) { FindClose(static_cast<HANDLE>(rec.handle)); }

// Skips the entries that the attribute rule drops; false when the search
// has run out.
bool SkipDropped(FindRecord& rec) {
  while (!win32::KeepFound(Data(rec)->dwFileAttributes, rec.attribMask))
    if (!FindNext(rec)) return false;
  return true;
}

// A search that only wants the first entry, closed on every way out.
class ScopedFind {
 public:
  ScopedFind() = default;
  ScopedFind(const ScopedFind&) = delete;
  ScopedFind& operator=(const ScopedFind&) = delete;
  ~ScopedFind() {
    if (open_) FindEnd(rec_);
  }
  bool First(const char* name) {
    open_ = FindFirst(rec_, name);
    return open_;
  }
  const WIN32_FIND_DATAA& data() const { return *Data(rec_); }

 private:
  FindRecord rec_;
  bool open_ = false;
};

// True for "X:\" (or "X:/"), the root of a drive.
bool IsDriveRoot(const char* path) {
  return path[0] != '\0' && path[1] == ':' && (path[2] == '\\' || path[2] == '/') &&
         path[3] == '\0';
}

// The C library's mode bits: the type, read always, write unless read-only,
// search for a directory.
uint16_t ModeBits(bool directory, bool readOnly) {
  return static_cast<uint16_t>((directory ? S_IFDIR | 0x0040 : 0x8000) | 0x0100 |
                               (readOnly ? 0 : 0x0080));
}

void FillStatus(const WIN32_FIND_DATAA& data, FileStatus& status) {
  const bool dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.st_mode = ModeBits(dir, (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0);
  status.st_size =
      dir ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  status.st_ctime = win32::TimeFromFileTime(ticks);
}

}  // namespace

// ---- Paths ------------------------------------------------------------------------

// _fullpath over GetFullPathNameA with a buffer of the path capacity (260
// bytes): success only when the whole result fits it and the caller's
// area. A result of 260 or more characters is "Filename too long", whether
// the system measured it (its result is then the size it needs) or refused
// it outright.
bool FullPath(char* out, size_t cap, const char* path) {
  char buf[profile::kPath];
  // The system may fail without a code (an empty path): none stays none.
  SetLastError(0);
  const DWORD n = GetFullPathNameA(path, sizeof buf, buf, nullptr);
  if (n == 0) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  if (n >= sizeof buf || n >= cap) {
    SetErrorNumber(win32::kENAMETOOLONG);
    return false;
  }
  memcpy(out, buf, n + 1);
  return true;
}

void StrUpr(char* text) { pathsplit::Upper(text); }

void FnSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  constexpr pathsplit::Limits kLimits{profile::kPath, profile::kDrive - 1, profile::kDir - 1,
                                      profile::kName - 1, profile::kExt - 1};
  pathsplit::Split(kLimits, path, drive, dir, name, ext);
}

// stat through the search service. A pattern is not a file. A path whose
// last component is "." or ".." is resolved first, since the search does
// not find such a component by name; a drive's root has no entry of its
// own and is a directory (time 0) wherever the system knows the drive.
int Stat(const char* path, FileStatus& status) {
  if (win32::HasWildcard(path)) {
    SetErrorNumber(win32::kENOENT);
    return -1;
  }
  char resolved[profile::kPath];
  const char* name = path;
  const bool bareDrive = path[0] != '\0' && path[1] == ':' && path[2] == '\0';
  if (win32::EndsInDotComponent(path) || IsDriveRoot(path) || bareDrive) {
    if (!FullPath(resolved, sizeof resolved, path)) return -1;
    name = resolved;
  }
  if (IsDriveRoot(name)) {
    const char root[4] = {name[0], ':', '\\', '\0'};
    if (GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR) {
      SetErrorNumber(win32::kENOENT);
      return -1;
    }
    status.st_mode = ModeBits(true, false);
    status.st_size = 0;
    status.st_ctime = 0;
    return 0;
  }
  ScopedFind find;
  if (!find.First(name)) return -1;
  FillStatus(find.data(), status);
  return 0;
}

// ---- Directory streams -------------------------------------------------------------

bool DirStream::Open(const char* path) {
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
  if (!pending_ && !FindNext(rec_)) return nullptr;
  pending_ = false;
  return Data(rec_)->cFileName;
}

void DirStream::Close() {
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
  return SkipDropped(rec_) ? 0 : -1;
}

int WildSearch::Next() {
  if (!open_ || !FindNext(rec_)) return -1;
  return SkipDropped(rec_) ? 0 : -1;
}

const char* WildSearch::Name() const { return open_ ? Data(rec_)->cFileName : ""; }

void WildSearch::Close() {
  if (open_) FindEnd(rec_);
  open_ = false;
}

}  // namespace orlix::rt
