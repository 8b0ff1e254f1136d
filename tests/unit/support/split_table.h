// The path-split table of both builds: one row a path, with the parts each
// build's limits give. Most rows split alike; a row names its Windows
// parts only where the DOS build's 8.3 and 80-character limits cut.
// Used by the shared rule's test (both columns) and the DOS runtime's
// fnsplit test (its column, through the runtime).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/common/pathsplit.h"

namespace orlix::testsupport {

// Each build's limits, as its profile states them (each runtime's test
// checks its own profile against these).
inline constexpr pathsplit::Limits kDosSplitLimits{80, 2, 65, 8, 4};
inline constexpr pathsplit::Limits kWin32SplitLimits{260, 2, 255, 255, 255};

constexpr bool SameLimits(const pathsplit::Limits& a, const pathsplit::Limits& b) {
  return a.input == b.input && a.drive == b.drive && a.dir == b.dir && a.name == b.name &&
         a.ext == b.ext;
}

struct SplitParts {
  std::string drive, dir, name, ext;
  bool operator==(const SplitParts&) const = default;
};

inline void PrintTo(const SplitParts& p, std::ostream* os) {
  *os << "{" << p.drive << " | " << p.dir << " | " << p.name << " | " << p.ext << "}";
}

struct SplitRow {
  std::string path;
  SplitParts dos;
  std::optional<SplitParts> win32;  // when absent, as the DOS build splits
  const SplitParts& Win32() const { return win32 ? *win32 : dos; }
};

inline std::vector<SplitRow> SplitRows() {
  const std::string dir70 = "\\" + std::string(68, 'D') + "\\";  // 70 characters
  return {
      {"C:\\", {"C:", "\\", "", ""}},
      {"C:\\DOS", {"C:", "\\", "DOS", ""}},
      {"C:\\DOS\\FORMAT.COM", {"C:", "\\DOS\\", "FORMAT", ".COM"}},
      {"C:\\DOS\\*.COM", {"C:", "\\DOS\\", "*", ".COM"}},
      {"C:\\WORK\\SUB", {"C:", "\\WORK\\", "SUB", ""}},
      {"C:\\A.B\\NOEXT", {"C:", "\\A.B\\", "NOEXT", ""}},
      {"C:/x//y", {"C:", "/x//", "y", ""}},
      {"C:/WORK/SUB.D", {"C:", "/WORK/", "SUB", ".D"}},
      {"a.b.c", {"", "", "a.b", ".c"}},
      {"NAME.", {"", "", "NAME", "."}},
      // The extension is cut to the dot and three in the DOS build.
      {".profile", {"", "", "", ".pro"}, SplitParts{"", "", "", ".profile"}},
      {".PROFILE", {"", "", "", ".PRO"}, SplitParts{"", "", "", ".PROFILE"}},
      // A last "." or ".." is a directory and stays in Dir.
      {"C:\\WORK\\..", {"C:", "\\WORK\\..", "", ""}},
      {"C:\\WORK\\.", {"C:", "\\WORK\\.", "", ""}},
      {"..", {"", "..", "", ""}},
      {"C:", {"C:", "", "", ""}},
      {"C:NAME.TXT", {"C:", "", "NAME", ".TXT"}},
      {"C:FILE.TXT", {"C:", "", "FILE", ".TXT"}},
      // A separator inside the drive designator is no directory.
      {"/:x", {"/:", "", "x", ""}},
      // Leading blanks are skipped.
      {"   C:\\A.B", {"C:", "\\", "A", ".B"}},
      {"  C:\\X.Y", {"C:", "\\", "X", ".Y"}},
      // Cut to 8.3 and to the Dir capacity in the DOS build.
      {"C:\\LONGFILENAME.TEXT", {"C:", "\\", "LONGFILE", ".TEX"},
       SplitParts{"C:", "\\", "LONGFILENAME", ".TEXT"}},
      {"C:\\WORK\\MY.LONG.FILE.NAME.TXT", {"C:", "\\WORK\\", "MY.LONG.", ".TXT"},
       SplitParts{"C:", "\\WORK\\", "MY.LONG.FILE.NAME", ".TXT"}},
      {"C:" + dir70 + "X.Y", {"C:", dir70.substr(0, 65), "X", ".Y"},
       SplitParts{"C:", dir70, "X", ".Y"}},
      {"", {"", "", "", ""}},
  };
}

}  // namespace orlix::testsupport
