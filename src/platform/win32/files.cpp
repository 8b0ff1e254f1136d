// orlix32's runtime, part two: paths, file status, directory streams and the
// wildcard search, over GetFullPathNameA and FindFirstFileA/FindNextFileA.
//
// Ordinary hosted C++ over KERNEL32. The search record of the core is
// opaque storage that holds the find handle and a WIN32_FIND_DATAA; every
// find handle is closed by the owner's Close, which its destructor calls.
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

constexpr size_t kFullPathBuffer = 260;

WIN32_FIND_DATAA* Data(FindRecord& rec) {
  return std::launder(reinterpret_cast<WIN32_FIND_DATAA*>(rec.data));
}
const WIN32_FIND_DATAA* Data(const FindRecord& rec) {
  return std::launder(reinterpret_cast<const WIN32_FIND_DATAA*>(rec.data));
}

// Starts a search on name into rec; false with the error number set when
// nothing is found.
bool FindFirst(FindRecord& rec, const char* name) {
  WIN32_FIND_DATAA* data = new (rec.data) WIN32_FIND_DATAA{};
  SetLastError(0);
  const HANDLE h = FindFirstFileA(name, data);
  if (h == INVALID_HANDLE_VALUE) {
    SetErrorFromWin32(GetLastError());
    rec.open = false;
    return false;
  }
  rec.handle = h;
  rec.open = true;
  return true;
}

bool FindNext(FindRecord& rec) {
  if (!rec.open) return false;
  if (!FindNextFileA(static_cast<HANDLE>(rec.handle), Data(rec))) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  return true;
}

void FindEnd(FindRecord& rec) {
  if (rec.open) FindClose(static_cast<HANDLE>(rec.handle));
  rec.open = false;
  rec.handle = nullptr;
}

// A search that only wants the first entry, closed on every way out.
class ScopedFind {
 public:
  ScopedFind() { rec_.open = false; }
  ScopedFind(const ScopedFind&) = delete;
  ScopedFind& operator=(const ScopedFind&) = delete;
  ~ScopedFind() { FindEnd(rec_); }
  bool First(const char* name) { return FindFirst(rec_, name); }
  const WIN32_FIND_DATAA& data() const { return *Data(rec_); }

 private:
  FindRecord rec_;
};

// True for "X:\" (or "X:/"), the root of a drive.
bool IsDriveRoot(const char* path) {
  return path[0] != '\0' && path[1] == ':' && (path[2] == '\\' || path[2] == '/') &&
         path[3] == '\0';
}

void FillStatus(const WIN32_FIND_DATAA& data, FileStatus& status) {
  const bool dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // The C library's mode bits: type, read always, write unless read-only,
  // search for a directory.
  status.st_mode = static_cast<uint16_t>((dir ? S_IFDIR | 0x0040 : 0x8000) | 0x0100 |
                                         (readOnly ? 0 : 0x0080));
  status.st_size =
      dir ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  status.st_ctime = win32::TimeFromFileTime(ticks);
}

}  // namespace

// ---- Paths ------------------------------------------------------------------------

// _fullpath over GetFullPathNameA with a buffer of 260: success only when
// the whole result fits it and the caller's area. A result of 260 or more
// characters is "Filename too long", whether the system measured it (its
// result is then the size it needs) or refused it outright.
bool FullPath(char* out, size_t cap, const char* path) {
  char buf[kFullPathBuffer];
  char* filePart = nullptr;
  // The system may fail without a code (an empty path): none stays none.
  SetLastError(0);
  const DWORD n = GetFullPathNameA(path, sizeof buf, buf, &filePart);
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
  char resolved[kFullPathBuffer];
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
    status.st_mode = S_IFDIR | 0x0040 | 0x0100 | 0x0080;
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
  char name[profile::kPath + 8];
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

// Skips the entries that the attribute rule drops; false when the search
// has run out.
static bool SkipDropped(FindRecord& rec) {
  while (!win32::KeepFound(Data(rec)->dwFileAttributes, rec.attribMask))
    if (!FindNext(rec)) return false;
  return true;
}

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
