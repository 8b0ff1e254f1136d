// The shared path rules of pathsplit.h: the split with each build's limits
// (one table, a column a build), the cuts at the Windows limits, and the
// tests for a wildcard, a drive's root and a last "." or ".." component, and
// the rule by which both runtimes answer a status call from the record of
// the entry a search has just handed out (DOS 8.3 paths and Windows long
// names, "\\?\" paths among them).
#include <gtest/gtest.h>

#include <string>

#include "platform/common/pathsplit.h"
#include "support/split_table.h"

namespace orlix::pathsplit {
namespace {

using testsupport::kDosSplitLimits;
using testsupport::kWin32SplitLimits;
using testsupport::SplitParts;

SplitParts SplitWith(const Limits& limits, const std::string& path) {
  char drive[300], dir[300], name[300], ext[300];
  Split(limits, path.c_str(), drive, dir, name, ext);
  return {drive, dir, name, ext};
}

TEST(PathSplit, EachBuildsLimits) {
  for (const testsupport::SplitRow& r : testsupport::SplitRows()) {
    EXPECT_EQ(SplitWith(kDosSplitLimits, r.path), r.dos) << "DOS: " << r.path;
    EXPECT_EQ(SplitWith(kWin32SplitLimits, r.path), r.Win32()) << "Windows: " << r.path;
  }
}

TEST(PathSplit, CutsEachPartToTheWindowsLimits) {
  const std::string longName(300, 'N');
  const std::string path = "C:\\" + longName + ".E";
  char drive[300], dir[300], name[300], ext[300];
  Split(kWin32SplitLimits, path.c_str(), drive, dir, name, ext);
  // Only the first 260 characters are read: "C:\" and 257 of the name.
  EXPECT_EQ(std::string(name), std::string(255, 'N'));
  EXPECT_STREQ(ext, "");
  EXPECT_STREQ(dir, "\\");

  const std::string longDir = "C:\\" + std::string(255, 'D') + "\\F";  // 260 characters
  Split(kWin32SplitLimits, longDir.c_str(), drive, dir, name, ext);
  EXPECT_EQ(std::string(dir), "\\" + std::string(254, 'D'));
  EXPECT_STREQ(name, "F");

  const std::string longExt = "C:\\X." + std::string(256, 'e');
  Split(kWin32SplitLimits, longExt.c_str(), drive, dir, name, ext);
  EXPECT_EQ(std::string(ext), "." + std::string(254, 'e'));
}

TEST(PathSplit, NullPartsAreNotWritten) {
  char name[16];
  Split(kWin32SplitLimits, "C:\\A\\B.C", nullptr, nullptr, name, nullptr);
  EXPECT_STREQ(name, "B");
}

TEST(PathRules, EndsInDotComponent) {
  struct Row {
    const char* path;
    bool dot;
  };
  const Row rows[] = {
      {"C:\\WORK\\.", true}, {"C:\\WORK\\..", true}, {"C:/WORK/.", true},
      {".", true},           {"..", true},           {"C:.", true},
      {"C:..", true},        {"C:\\WORK", false},    {"C:\\WORK\\.X", false},
      {"C:\\WORK\\...", false}, {"C:\\A.", false},   {"C:\\", false},
      {"", false},
  };
  for (const Row& r : rows) EXPECT_EQ(EndsInDotComponent(r.path), r.dot) << r.path;
}

TEST(PathRules, DriveRootAndWildcard) {
  struct Row {
    const char* path;
    bool root;
    bool wildcard;
  };
  const Row rows[] = {
      {"C:\\", true, false},     {"c:/", true, false},     {"C:", false, false},
      {"C:\\X", false, false},   {"\\", false, false},     {"", false, false},
      {"CC\\", false, false},    {"C:\\*", false, true},   {"A?B", false, true},
      {"*", false, true},        {"C:\\WORK\\F.*", false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsDriveRoot(r.path), r.root) << r.path;
    EXPECT_EQ(HasWildcard(r.path), r.wildcard) << r.path;
  }
}

TEST(SearchEntries, DirectoryPartOfASearchText) {
  const struct {
    const char* search;
    const char* dir;
  } cases[] = {
      {"C:\\SUB\\*.*", "C:\\SUB\\"}, {"C:\\*.*", "C:\\"},         {"C:*.TXT", "C:"},
      {"*.*", ""},                   {"C:/A/B*.C", "C:/A/"},      {"SUB\\X?.C", "SUB\\"},
      {"C:\\A\\B\\", "C:\\A\\B\\"},  {"C:\\A\\.\\*.*", "C:\\A\\.\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchDirectoryPart(c.search), c.dir) << c.search;
}

// Every entry's record gives its status but "." and "..": the rule read
// from a view and from a terminated name alike.
TEST(SearchEntries, RecordGivesEveryStatusButTheDotEntries) {
  const struct {
    const char* name;
    bool gives;
  } rows[] = {
      {"A.TXT", true}, {"a", true},   {".x", true},  {"..x", true}, {"...", true},
      {".", false},    {"..", false}, {"", false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(RecordGivesStatus(std::string_view(r.name)), r.gives) << r.name;
    EXPECT_EQ(RecordGivesStatus(r.name), r.gives) << r.name;
  }
}

TEST(SearchEntries, PathNamesTheEntryByteForByte) {
  const struct {
    const char* path;
    const char* dir;
    const char* name;
    bool names;
  } cases[] = {
      {"C:\\SUB\\A.TXT", "C:\\SUB\\", "A.TXT", true},
      {"C:\\A.TXT", "C:\\", "A.TXT", true},
      {"C:A.TXT", "C:", "A.TXT", true},
      {"A.TXT", "", "A.TXT", true},
      // Another spelling of the same entry is searched for, as before.
      {"c:\\sub\\a.txt", "C:\\SUB\\", "A.TXT", false},
      {"C:/SUB/A.TXT", "C:\\SUB\\", "A.TXT", false},
      {"C:\\SUB\\\\A.TXT", "C:\\SUB\\", "A.TXT", false},
      {"C:\\SUB\\.\\A.TXT", "C:\\SUB\\", "A.TXT", false},
      // Other entries, or the name's own directory.
      {"C:\\SUB\\A.TX", "C:\\SUB\\", "A.TXT", false},
      {"C:\\SUB\\A.TXTX", "C:\\SUB\\", "A.TXT", false},
      {"C:\\SUB\\A.TXT\\B", "C:\\SUB\\", "A.TXT", false},
      {"C:\\SUB", "C:\\SUB\\", "A.TXT", false},
      {"C:\\OTHER\\A.TXT", "C:\\SUB\\", "A.TXT", false},
      {"D:\\SUB\\A.TXT", "C:\\SUB\\", "A.TXT", false},
      // "." and ".." name the directory and its parent, not the record.
      {"C:\\SUB\\.", "C:\\SUB\\", ".", false},
      {"C:\\SUB\\..", "C:\\SUB\\", "..", false},
      {"C:\\SUB\\", "C:\\SUB\\", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NamesSearchEntry(c.path, c.dir, c.name), c.names) << c.path << " / " << c.dir << c.name;
}

TEST(SearchEntries, DirectoryPartOfAWindowsSearch) {
  struct Row {
    const char* text;
    const char* dir;
  };
  const Row rows[] = {
      {"C:\\WORK\\*.*", "C:\\WORK\\"},
      {"C:\\*.*", "C:\\"},
      {"C:*.*", "C:"},
      {"*.*", ""},
      {"C:/WORK/*.TXT", "C:/WORK/"},
      {"\\\\?\\F:\\*.*", "\\\\?\\F:\\"},
      {"C:\\A\\B\\X?.C", "C:\\A\\B\\"},
  };
  for (const Row& r : rows) EXPECT_EQ(SearchDirectoryPart(r.text), r.dir) << r.text;
}

TEST(SearchEntries, WindowsNamesByteForByte) {
  struct Row {
    const char* path;
    const char* dir;
    const char* name;
    bool answered;
  };
  const Row rows[] = {
      {"C:\\WORK\\a.txt", "C:\\WORK\\", "a.txt", true},
      {"C:\\a.txt", "C:\\", "a.txt", true},
      {"C:\\WORK\\?mega", "C:\\WORK\\", "?mega", true},     // a name the code page lost
      {"C:\\WORK\\end.", "C:\\WORK\\", "end.", true},       // the path rules would strip the dot
      {"C:\\WORK\\end ", "C:\\WORK\\", "end ", true},
      {"\\\\?\\F:\\x", "\\\\?\\F:\\", "x", true},
      {"x", "", "x", true},                                  // a search of the current folder
      {"C:\\WORK\\A.TXT", "C:\\WORK\\", "a.txt", false},    // byte for byte, not by case
      {"c:\\work\\a.txt", "C:\\WORK\\", "a.txt", false},
      {"C:\\WORK\\a.txt\\", "C:\\WORK\\", "a.txt", false},
      {"C:\\WORK\\a.tx", "C:\\WORK\\", "a.txt", false},
      {"C:\\WORK\\SUB\\a.txt", "C:\\WORK\\", "a.txt", false},
      {"C:\\WORK\\.", "C:\\WORK\\", ".", false},            // the folder's own status
      {"C:\\WORK\\..", "C:\\WORK\\", "..", false},          // a parent, perhaps a root
      {"C:\\WORK", "C:\\", "WORK", true},
      {"C:\\WORK", "C:\\WORK\\", "", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(NamesSearchEntry(r.path, r.dir, r.name), r.answered) << r.path << " / " << r.name;
}

}  // namespace
}  // namespace orlix::pathsplit
