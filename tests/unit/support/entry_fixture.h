// The entry that the expansion tests and the expansion fuzz targets set in
// CurrentEntry: the file README.TXT (1234 bytes) or the folder SUBDIR, in
// C:\WORK, at fixed times, as the printer fills the record.
#pragma once

#include <string_view>

#include "format/entry.h"

namespace orlix::testsupport {

// 1994-12-25 15:04:05 and 1994-03-07 09:30:00 Eastern standard time.
inline constexpr Time kFileTime = 788385845;
inline constexpr Time kDirTime = 763050600;

enum class Kind { File, Dir };

// The entry named name.
inline void SetFixtureEntry(Kind kind, std::string_view name) {
  EntryRecord& e = CurrentEntry;
  e.Name = name;
  static constexpr EntryFolder kWork{"C:", "\\WORK", "C:\\WORK\\", "C:\\WORK", "work"};
  e.Folder = &kWork;
  e.Status.st_mode = kind == Kind::Dir ? S_IFDIR : 0;
  e.Status.st_size = kind == Kind::Dir ? 0 : 1234;
  e.Status.st_ctime = kind == Kind::Dir ? kDirTime : kFileTime;
}

// README.TXT or SUBDIR.
inline void SetFixtureEntry(Kind kind) {
  if (kind == Kind::File)
    SetFixtureEntry(kind, "README.TXT");
  else
    SetFixtureEntry(kind, "SUBDIR");
}

}  // namespace orlix::testsupport
