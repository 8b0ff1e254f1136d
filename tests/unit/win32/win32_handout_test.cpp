// The Windows runtime's rules for the entry a search has just handed out,
// checked on the host (which status calls the record answers is pathsplit's
// rule, tested with it): the names that no second search can find, where a descent path names the
// folder, the text a descent resolves, and the "\\?\" prefix.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/rules.h"

namespace orlix::win32 {
namespace {

TEST(Win32HandOut, NamesNoSecondSearchFinds) {
  struct Row {
    const char* name;
    bool lost;
  };
  const Row rows[] = {
      {"?mega", true}, {"???", true},  {"a?b.txt", true}, {"end.", true}, {"end ", true},
      {"dir.", true},  {"...", true},  {"plain.txt", false}, {"Space Dir", false},
      {".profile", false}, {".", false}, {"..", false}, {"", false},
  };
  for (const Row& r : rows) EXPECT_EQ(SurelyUnsearchable(r.name), r.lost) << '"' << r.name << '"';
}

TEST(Win32HandOut, WhereADescentNamesTheFolder) {
  constexpr size_t kNone = std::string_view::npos;
  struct Row {
    const char* path;
    const char* name;
    size_t at;
  };
  const Row rows[] = {
      // the plain mode: the argument, a separator and the name
      {"F:\\\\?mega", "?mega", 4},
      {"sub\\?mega", "?mega", 4},
      {"?mega", "?mega", 0},
      {"C:?mega", "?mega", 2},                 // below a bare drive's current folder
      {"F:\\Omega\\sub", "sub", 9},
      // the subdirectory search: the folder, a separator and the pattern
      {"F:\\?mega\\*.TXT", "?mega", 3},
      {"F:\\dotdir.\\*.*", "dotdir.", 3},
      {"\\\\?\\F:\\blank \\*.*", "blank ", 7},
      // not the folder's component
      {"F:\\x?mega", "?mega", kNone},
      {"F:\\?mega\\a\\*.TXT", "?mega", kNone},
      {"F:\\?mega.old", "?mega", kNone},
      {"F:\\sub\\x", "sub", kNone},           // only a pattern may follow the folder
      {"", "sub", kNone},
      {"F:\\sub", "", kNone},
  };
  for (const Row& r : rows) EXPECT_EQ(DescentComponent(r.path, r.name), r.at) << r.path;
}

TEST(Win32HandOut, DescentTextNeverWritesPastItsArea) {
  char out[32];
  ASSERT_TRUE(DescentText("F:\\_MEG~MCN\\", "SUB", "\\*.TXT", out, sizeof out));
  EXPECT_STREQ(out, "F:\\_MEG~MCN\\SUB\\*.TXT");
  ASSERT_TRUE(DescentText("F:\\", "DOTD~4ZO", "", out, sizeof out));
  EXPECT_STREQ(out, "F:\\DOTD~4ZO");

  // 3 + 8 + 2 characters and the terminator fill 14 bytes exactly.
  char exact[15];
  exact[14] = 'x';
  EXPECT_TRUE(DescentText("F:\\", "ABCDEFGH", "\\X", exact, 14));
  EXPECT_EQ(exact[14], 'x');
  char small[13] = "unchanged";
  EXPECT_FALSE(DescentText("F:\\", "ABCDEFGH", "\\X", small, sizeof small));
  EXPECT_STREQ(small, "");
}

TEST(Win32HandOut, LongPrefixLength) {
  struct Row {
    const char* path;
    size_t prefix;
  };
  const Row rows[] = {
      {"\\\\?\\F:\\WORK", 4},
      {"\\\\?\\F:\\W*", 4},
      {"\\\\?\\F:\\W?", 4},
      {"\\\\?\\", 4},
      {"F:\\WORK", 0},
      {"F:\\?", 0},
      {"\\\\.\\F:\\WORK", 0},
      {"\\\\?", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(LongPrefixLength(r.path), r.prefix) << r.path;
}

}  // namespace
}  // namespace orlix::win32
