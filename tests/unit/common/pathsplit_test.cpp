// The shared path rules of pathsplit.h: the split with each build's limits
// (one table, a column a build), the cuts at the Windows limits, and the
// tests for a wildcard, a drive's root and a last "." or ".." component.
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

}  // namespace
}  // namespace orlix::pathsplit
