// stat for orlix32, over FindFirstFileA.
//
// Ordinary hosted C++ over KERNEL32. The entry that a directory stream or a
// wildcard search has just handed out is answered from that search's record
// (handedout.h), with no search of its own.
#include <windows.h>

#include "platform/common/attributes.h"
#include "platform/common/pathsplit.h"
#include "platform/services.h"
#include "platform/win32/fullpath.h"
#include "platform/win32/handedout.h"
#include "platform/win32/rules.h"

namespace orlix::rt {
namespace {

// The C library's mode bits: the type, read always, write unless read-only,
// search for a directory.
uint16_t ModeBits(bool directory, bool readOnly) {
  return static_cast<uint16_t>((directory ? S_IFDIR | 0x0040 : 0x8000) | 0x0100 |
                               (readOnly ? 0 : 0x0080));
}

// True for a resolved path that names a drive's root: "X:\\", or "X:" or
// "X:\\" after "\\?\\" (where a drive has no current directory).
bool NamesDriveRoot(const char* path) {
  const size_t prefix = win32::LongPrefixLength(path);
  const char* bare = path + prefix;
  return pathsplit::IsDriveRoot(bare) ||
         (prefix != 0 && bare[0] != '\0' && bare[1] == ':' && bare[2] == '\0');
}

}  // namespace

void FillStatus(const WIN32_FIND_DATAA& data, FileStatus& status) {
  const bool dir = attributes::IsDirectory(data.dwFileAttributes);
  status.st_mode = ModeBits(dir, (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0);
  status.st_size =
      dir ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  status.st_ctime = win32::TimeFromFileTime(ticks);
}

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

}  // namespace orlix::rt
