// orlix32's runtime, part two: paths, file status, directory streams and the
// wildcard search, over GetFullPathNameA and FindFirstFileA/FindNextFileA.
//
// Ordinary hosted C++ over KERNEL32. The search record of the core is
// opaque storage that holds the find handle and a WIN32_FIND_DATAA; its
// owner knows whether a search started, and closes the handle of one that
// did on every way out.
//
// The entry that a directory stream or a wildcard search has just handed
// out is remembered (its search's own record), until that search hands out
// the next, ends or is closed. The status call of that entry's path is
// answered from the record, and a descent into it goes through its short
// name where its long name cannot be found again: a name whose characters
// the ANSI code page cannot hold, or that ends in a dot or a blank.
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

// The directory length of a record whose directory part did not fit.
constexpr unsigned kNoDir = ~0u;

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
  const std::string_view dir = win32::SearchDirPart(name);
  // A directory part that does not fit names no entry: none is answered.
  if (dir.size() < sizeof rec.dir) {
    memcpy(rec.dir, dir.data(), dir.size());
    rec.dirLength = static_cast<unsigned>(dir.size());
  } else {
    rec.dirLength = kNoDir;
  }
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

// The record of the entry handed out last, or null.
const FindRecord* g_handedOut = nullptr;

void HandOut(const FindRecord& rec) { g_handedOut = &rec; }
void Forget(const FindRecord& rec) {
  if (g_handedOut == &rec) g_handedOut = nullptr;
}

std::string_view DirOf(const FindRecord& rec) {
  return rec.dirLength == kNoDir ? std::string_view() : std::string_view(rec.dir, rec.dirLength);
}

// The handed-out entry's find data when path names it, else null.
const WIN32_FIND_DATAA* HandedOutEntry(const char* path) {
  if (g_handedOut == nullptr || g_handedOut->dirLength == kNoDir) return nullptr;
  const WIN32_FIND_DATAA* data = Data(*g_handedOut);
  return win32::NamesHandedOut(path, DirOf(*g_handedOut), data->cFileName) ? data : nullptr;
}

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

// The C library's mode bits: the type, read always, write unless read-only,
// search for a directory.
uint16_t ModeBits(bool directory, bool readOnly) {
  return static_cast<uint16_t>((directory ? S_IFDIR | 0x0040 : 0x8000) | 0x0100 |
                               (readOnly ? 0 : 0x0080));
}

void FillStatus(const WIN32_FIND_DATAA& data, FileStatus& status) {
  const bool dir = attributes::IsDirectory(data.dwFileAttributes);
  status.st_mode = ModeBits(dir, (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0);
  status.st_size =
      dir ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  status.st_ctime = win32::TimeFromFileTime(ticks);
}

// ---- Paths ------------------------------------------------------------------------

// The resolution over GetFullPathNameA with a buffer of the path capacity
// (260 bytes): success only when the whole result fits it and the caller's
// area. A result of 260 or more characters is "Filename too long", whether
// the system measured it (its result is then the size it needs) or refused
// it outright.
bool ResolvePath(char* out, size_t cap, const char* path) {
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

// True when a path of the long name finds the handed-out entry again. The
// ANSI form of a name may be a best fit of characters the code page lacks
// ("Omega" for a Greek capital omega): a search of it then finds nothing or
// another entry, which the short name tells apart. A name without a short
// name is taken as it is.
bool LongNameFindsEntry(const FindRecord& rec) {
  const WIN32_FIND_DATAA& entry = *Data(rec);
  if (win32::SurelyUnsearchable(entry.cFileName)) return false;
  if (entry.cAlternateFileName[0] == '\0') return true;
  char text[profile::kPath + sizeof entry.cFileName];
  const std::string_view dir = DirOf(rec);
  const size_t name = strlen(entry.cFileName);
  if (dir.size() + name + 1 > sizeof text) return true;
  memcpy(text, dir.data(), dir.size());
  memcpy(text + dir.size(), entry.cFileName, name + 1);
  ScopedFind find;
  return find.First(text) && strcmp(find.data().cFileName, entry.cFileName) == 0 &&
         strcmp(find.data().cAlternateFileName, entry.cAlternateFileName) == 0;
}

// The text that a path resolves through, when it is a descent into the
// folder just handed out: that folder's path as its search found it (the
// search's directory part and the name) and the rest of the path after the
// folder's component. The descent path itself is built from the argument
// as typed, which may name a folder above it by a long name that no search
// finds; the search's directory part is the path the listing resolved. The
// name is the long name where a search of it finds the folder again, else
// the folder's short name. AsGiven when the path is no such descent or the
// text does not fit; Never when the folder can be reached by no name.
enum class Reach { AsGiven, Through, Never };

Reach DescentReach(const char* path, char* out, size_t cap) {
  if (g_handedOut == nullptr || g_handedOut->dirLength == kNoDir) return Reach::AsGiven;
  const WIN32_FIND_DATAA& entry = *Data(*g_handedOut);
  if (!attributes::IsDirectory(entry.dwFileAttributes)) return Reach::AsGiven;
  const std::string_view name = entry.cFileName;
  if (win32::IsDotName(name)) return Reach::AsGiven;
  const std::string_view text = path;
  const size_t at = win32::DescentComponent(text, name);
  if (at == std::string_view::npos) return Reach::AsGiven;
  std::string_view searchable = name;
  if (!LongNameFindsEntry(*g_handedOut)) {
    if (entry.cAlternateFileName[0] == '\0') return Reach::Never;
    searchable = entry.cAlternateFileName;
  }
  if (!win32::DescentText(DirOf(*g_handedOut), searchable, text.substr(at + name.size()), out,
                          cap))
    return Reach::AsGiven;
  return Reach::Through;
}

}  // namespace

// _fullpath. A descent into the folder just handed out resolves from that
// folder's path as its search found it, through its short name where its
// long name finds it no more; a descent into such a folder without a short
// name is "not there", rather than a listing of another folder.
bool FullPath(char* out, size_t cap, const char* path) {
  char text[profile::kPath + sizeof(WIN32_FIND_DATAA::cFileName) + 8];
  switch (DescentReach(path, text, sizeof text)) {
    case Reach::AsGiven:
      return ResolvePath(out, cap, path);
    case Reach::Through:
      return ResolvePath(out, cap, text);
    case Reach::Never:
      break;
  }
  SetErrorNumber(win32::kENOENT);
  return false;
}

void StrUpr(char* text) { pathsplit::Upper(text); }

void FnSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  pathsplit::Split(profile::kSplitLimits, path, drive, dir, name, ext);
}

namespace {

// True for a resolved path that names a drive's root: "X:\\", or "X:" or
// "X:\\" after "\\?\\" (where a drive has no current directory).
bool NamesDriveRoot(const char* path) {
  const size_t prefix = win32::LongPrefixLength(path);
  const char* bare = path + prefix;
  return pathsplit::IsDriveRoot(bare) ||
         (prefix != 0 && bare[0] != '\0' && bare[1] == ':' && bare[2] == '\0');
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

// stat. The entry a search has just handed out is answered from that
// search's record. Anything else goes through the search service: a
// pattern is not a file; a path whose last component is "." or ".." is
// resolved first, since the search does not find such a component by name;
// a drive's root has no entry of its own and is a directory (time 0)
// wherever the system knows the drive.
int Stat(const char* path, FileStatus& status) {
  if (const WIN32_FIND_DATAA* entry = HandedOutEntry(path)) {
    FillStatus(*entry, status);
    return 0;
  }
  const char* bare = path + win32::LongPrefixLength(path);
  if (pathsplit::HasWildcard(bare)) {
    SetErrorNumber(win32::kENOENT);
    return -1;
  }
  char resolved[profile::kPath];
  const char* name = path;
  const bool bareDrive = bare[0] != '\0' && bare[1] == ':' && bare[2] == '\0';
  if (pathsplit::EndsInDotComponent(path) || NamesDriveRoot(path) || bareDrive) {
    if (!ResolvePath(resolved, sizeof resolved, path)) return -1;
    name = resolved;
  }
  if (NamesDriveRoot(name)) {
    const char* drive = name + win32::LongPrefixLength(name);
    const char root[4] = {drive[0], ':', '\\', '\0'};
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
