// fnsplit with the DOS build's 8.3 limits, and strupr.
#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"
#include "support/split_table.h"

namespace orlix::rt {
namespace {

// The DOS column of the shared split table, through the runtime's fnsplit
// and its profile's areas.
static_assert(testsupport::SameLimits(profile::kSplitLimits, testsupport::kDosSplitLimits));

TEST(DosFnSplit, Table) {
  for (const testsupport::SplitRow& c : testsupport::SplitRows()) {
    SCOPED_TRACE(c.path);
    char drive[profile::kDrive], dir[profile::kDir], name[profile::kName], ext[profile::kExt];
    FnSplit(c.path.c_str(), drive, dir, name, ext);
    EXPECT_EQ(std::string(drive), c.dos.drive);
    EXPECT_EQ(std::string(dir), c.dos.dir);
    EXPECT_EQ(std::string(name), c.dos.name);
    EXPECT_EQ(std::string(ext), c.dos.ext);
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
