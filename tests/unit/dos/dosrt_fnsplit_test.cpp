// fnsplit with the DOS build's 8.3 limits, and strupr.
#include <gtest/gtest.h>

#include <string>

#include "services.h"

namespace orlix::rt {
namespace {

struct SplitCase {
  std::string path;
  std::string drive, dir, name, ext;
};

TEST(DosFnSplit, Table) {
  const std::string dir70 = "\\" + std::string(68, 'D') + "\\";  // 70 characters
  const SplitCase cases[] = {
      {"C:\\", "C:", "\\", "", ""},
      {"C:\\DOS", "C:", "\\", "DOS", ""},
      {"C:\\DOS\\FORMAT.COM", "C:", "\\DOS\\", "FORMAT", ".COM"},
      {"C:\\DOS\\*.COM", "C:", "\\DOS\\", "*", ".COM"},
      {"C:\\WORK\\SUB", "C:", "\\WORK\\", "SUB", ""},
      {"C:/x//y", "C:", "/x//", "y", ""},
      {"a.b.c", "", "", "a.b", ".c"},
      {".profile", "", "", "", ".pro"},  // cut to the dot and three
      {"NAME.", "", "", "NAME", "."},
      // A last "." or ".." is a directory and stays in Dir.
      {"C:\\WORK\\..", "C:", "\\WORK\\..", "", ""},
      {"C:\\WORK\\.", "C:", "\\WORK\\.", "", ""},
      {"..", "", "..", "", ""},
      {"C:", "C:", "", "", ""},
      {"C:NAME.TXT", "C:", "", "NAME", ".TXT"},
      // A separator inside the drive designator is no directory.
      {"/:x", "/:", "", "x", ""},
      {"   C:\\A.B", "C:", "\\", "A", ".B"},
      // Cut to 8.3 and to the Dir capacity.
      {"C:\\LONGFILENAME.TEXT", "C:", "\\", "LONGFILE", ".TEX"},
      {"C:" + dir70 + "X.Y", "C:", dir70.substr(0, 65), "X", ".Y"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.path);
    char drive[profile::kDrive], dir[profile::kDir], name[profile::kName], ext[profile::kExt];
    FnSplit(c.path.c_str(), drive, dir, name, ext);
    EXPECT_EQ(std::string(drive), c.drive);
    EXPECT_EQ(std::string(dir), c.dir);
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(std::string(ext), c.ext);
  }
}

// Only the first 80 characters are looked at: a name past them is not seen.
TEST(DosFnSplit, LooksAtEightyCharacters) {
  const std::string path = "C:\\" + std::string(76, 'D') + "\\NAME.TXT";
  char dir[profile::kDir], name[profile::kName], ext[profile::kExt];
  FnSplit(path.c_str(), nullptr, dir, name, ext);
  EXPECT_EQ(std::string(dir), std::string(1, '\\') + std::string(64, 'D'));
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(std::string(ext), "");
}

TEST(DosStrUpr, AsciiLettersOnly) {
  char text[] = "c:\\dos\\format.com \x84\xe9 az{AZ}";
  StrUpr(text);
  EXPECT_STREQ(text, "C:\\DOS\\FORMAT.COM \x84\xe9 AZ{AZ}");
}

}  // namespace
}  // namespace orlix::rt
