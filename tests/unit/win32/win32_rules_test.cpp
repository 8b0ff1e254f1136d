// The Windows runtime's pure rules, checked on the host: the error mapping,
// the attribute rule of the wildcard search, FILETIME conversion, the name
// of a directory search, how a pattern whose base is a device name stays a
// pattern, the Windows profile's split limits, and the zone choice from
// stand-in system answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/pathsplit.h"
#include "platform/win32/profile/profile.h"
#include "platform/win32/rules.h"
#include "platform/win32/zonechoice.h"
#include "support/split_table.h"

namespace orlix::win32 {
namespace {

TEST(Win32Errors, MapsCodesOntoErrorNumbers) {
  struct Row {
    uint32_t code;
    int number;
  };
  const Row rows[] = {
      {2, 2},     // file not found
      {3, 2},     // path not found
      {18, 2},    // no more files
      {161, 2},   // bad path name
      {5, 13},    // access denied
      {32, 13},   // sharing violation
      {15, 19},   // invalid drive
      {21, 19},   // drive not ready
      {206, 38},  // file name too long
      {123, 2},   // invalid name: a search below a file
      {0, 2},     // a failure that left no code
      {267, 20},  // not a directory
      {122, 34},  // buffer too small
      {8, 12},    // out of memory
      {4, 24},    // too many open files
      {112, 28},  // disk full
      {232, 32},  // a pipe whose reader has gone
      {233, 32},  // the same, as wine reports it
      {109, 32},  // broken pipe
      {0x1234, 22},  // unknown: still a number with a text
  };
  for (const Row& r : rows) EXPECT_EQ(ErrnoFromWin32(r.code), r.number) << "code " << r.code;
}

TEST(Win32Search, AttributeRuleDropsOnlyWhatTheMaskExcludes) {
  struct Row {
    uint32_t attributes;
    unsigned mask;
    bool kept;
  };
  const Row rows[] = {
      {0x20, 0, true},            // archive file: always kept
      {0x01, 0, true},            // read-only file: always kept
      {0x10, 0, false},           // directory, mask without it
      {0x10, 0x10, true},         // directory admitted
      {0x02, 0x04, false},        // hidden, mask admits only system
      {0x06, 0x04, true},         // hidden and system: one of them is enough
      {0x12, 0x02, true},         // hidden directory, hidden admitted
      {0x16, 0x7FFF, true},       // the mask of every kind keeps everything
      {0x80, 0x7FFF, true},       // normal
  };
  for (const Row& r : rows)
    EXPECT_EQ(KeepFound(r.attributes, r.mask), r.kept)
        << std::hex << r.attributes << " / " << r.mask;
}

TEST(Win32Time, FileTimeToSecondsSince1970) {
  struct Row {
    uint64_t ticks;
    Time seconds;
  };
  const Row rows[] = {
      {116444736000000000ull, 0},                  // 1970-01-01 00:00:00
      {116444736000000000ull + 9999999, 0},        // within the first second
      {116444736000000000ull + 10000000, 1},
      {116444736000000000ull - 1, -1},             // just before 1970
      {0, -11644473600},                           // 1601-01-01
      {116444736000000000ull + 786639845ull * 10000000, 786639845},  // 1994-12-05 15:04:05
      {116444736000000000ull + 4294967296ull * 10000000, 4294967296},  // past 32 bits
  };
  for (const Row& r : rows) EXPECT_EQ(TimeFromFileTime(r.ticks), r.seconds) << r.ticks;
}

TEST(Win32Search, DirectorySearchName) {
  struct Row {
    const char* path;
    const char* name;
  };
  const Row rows[] = {
      {"C:\\WORK", "C:\\WORK\\*.*"},
      {"C:\\", "C:\\*.*"},
      {"C:", "C:*.*"},
      {"C:/", "C:/*.*"},
      {"", "*.*"},
      {"SUB", "SUB\\*.*"},
  };
  for (const Row& r : rows) {
    char out[64];
    ASSERT_TRUE(DirSearchName(r.path, out, sizeof out)) << r.path;
    EXPECT_STREQ(out, r.name);
  }
}

TEST(Win32Search, DirectorySearchNameNeverWritesPastItsArea) {
  const std::string path(20, 'A');
  // 20 characters, "\\*.*" and the terminator fill exactly 25 bytes.
  char out[26];
  out[25] = 'x';
  EXPECT_TRUE(DirSearchName(path, out, 25));
  EXPECT_EQ(std::string(out), path + "\\*.*");
  EXPECT_EQ(out[25], 'x');
  char small[24] = "unchanged";
  EXPECT_FALSE(DirSearchName(path, small, sizeof small));
  EXPECT_STREQ(small, "");
}

// A resolution loses a pattern only where the system took its last
// component for a device; a wildcard elsewhere in the path plays no part.
TEST(Win32Patterns, PatternLostToADevice) {
  struct Row {
    const char* path;
    const char* resolved;
    bool lost;
  };
  const Row rows[] = {
      {"F:\\T\\CON.*", "\\\\.\\CON", true},
      {"nul.?tml", "\\\\.\\nul", true},
      {"F:aux.t*", "\\\\.\\aux", true},
      {"F:\\T\\*.txt", "F:\\T\\*.txt", false},
      {"F:\\T\\a*. ", "F:\\T\\a*", false},
      {"F:\\T\\CON", "\\\\.\\CON", false},       // no pattern to lose
      {"F:\\T*\\x", "F:\\T*\\x", false},          // the wildcard is not in the last component
      {"\\\\?\\F:\\T\\CON.*", "\\\\?\\F:\\T\\CON.*", false},
  };
  for (const Row& r : rows) EXPECT_EQ(PatternLost(r.path, r.resolved), r.lost) << r.path;
}

TEST(Win32Patterns, PatternAsTheRulesLeaveIt) {
  struct Row {
    const char* pattern;
    const char* left;
  };
  const Row rows[] = {
      {"CON.*", "CON.*"}, {"CON.*.", "CON.*"}, {"CON.* ", "CON.*"},
      {"*. . ", "*"},     {"nul.?tml", "nul.?tml"}, {".*", ".*"},
  };
  for (const Row& r : rows) EXPECT_EQ(PatternAsResolved(r.pattern), r.left) << r.pattern;
}

TEST(Win32Patterns, FolderAndPattern) {
  struct Row {
    const char* dir;
    const char* pattern;
    const char* text;
  };
  const Row rows[] = {
      {"F:\\T\\M7", "CON.*", "F:\\T\\M7\\CON.*"},
      {"F:\\T\\M7\\", "CON.*", "F:\\T\\M7\\CON.*"},
      {"F:\\", "nul.?tml", "F:\\nul.?tml"},
      {"\\\\server\\share\\", "prn.*", "\\\\server\\share\\prn.*"},
  };
  for (const Row& r : rows) {
    char out[64];
    ASSERT_TRUE(FolderAndPattern(r.dir, r.pattern, out, sizeof out)) << r.dir;
    EXPECT_STREQ(out, r.text);
  }
  // "F:\\T", a separator, "CON.*" and the terminator fill 11 bytes exactly.
  char exact[12];
  exact[11] = 'x';
  EXPECT_TRUE(FolderAndPattern("F:\\T", "CON.*", exact, 11));
  EXPECT_EQ(exact[11], 'x');
  char small[10] = "unchanged";
  EXPECT_FALSE(FolderAndPattern("F:\\T", "CON.*", small, sizeof small));
  EXPECT_STREQ(small, "");
}

// The "\\?\" form that a search of a device-named pattern is given.
TEST(Win32Patterns, LongForm) {
  struct Row {
    const char* path;
    const char* form;  // null: none
  };
  const Row rows[] = {
      {"F:\\T\\CON.*", "\\\\?\\F:\\T\\CON.*"},
      {"F:\\CON.*", "\\\\?\\F:\\CON.*"},
      {"\\\\server\\share\\CON.*", "\\\\?\\UNC\\server\\share\\CON.*"},
      {"\\\\?\\F:\\CON.*", nullptr},
      {"\\\\.\\CON", nullptr},
      {"F:CON.*", nullptr},
      {"CON.*", nullptr},
      {"\\CON.*", nullptr},
      {"\\\\", nullptr},
  };
  for (const Row& r : rows) {
    char out[64] = "unchanged";
    EXPECT_EQ(LongForm(r.path, out, sizeof out), r.form != nullptr) << r.path;
    EXPECT_STREQ(out, r.form != nullptr ? r.form : "") << r.path;
  }
  // 4 + 10 characters and the terminator fill 15 bytes exactly.
  char exact[16];
  exact[15] = 'x';
  EXPECT_TRUE(LongForm("F:\\T\\CON.*", exact, 15));
  EXPECT_EQ(exact[15], 'x');
  char small[14] = "unchanged";
  EXPECT_FALSE(LongForm("F:\\T\\CON.*", small, sizeof small));
  EXPECT_STREQ(small, "");
}

// The split and the path rules are pathsplit_test's; here, that the
// Windows profile states the limits its column is split with.
static_assert(testsupport::SameLimits(profile::kSplitLimits, testsupport::kWin32SplitLimits));

TEST(Win32Zone, TzWinsOverTheSystem) {
  struct Row {
    const char* tz;
    long biasMinutes;
    bool daylight;
    int32_t west;
    bool rule;
    const char* standard;
  };
  const Row rows[] = {
      {"EST5EDT", -60, false, 18000, true, "EST"},  // TZ accepted
      {"PST8", 0, true, 28800, false, "PST"},       // TZ without daylight name
      {nullptr, -60, false, -3600, false, ""},      // system: one hour east
      {nullptr, 300, true, 18000, true, ""},        // system: daylight in effect
      {"bogus", 120, false, 7200, false, ""},       // not accepted: the system's
      {"", 0, false, 0, false, ""},                 // set but empty: the system's
  };
  for (const Row& r : rows) {
    const zone::Zone z = ChooseZone(r.tz, r.biasMinutes, r.daylight);
    EXPECT_EQ(z.westSeconds, r.west) << (r.tz ? r.tz : "(none)");
    EXPECT_EQ(z.daylight, r.rule) << (r.tz ? r.tz : "(none)");
    EXPECT_STREQ(z.standardName, r.standard);
  }
}

}  // namespace
}  // namespace orlix::win32
