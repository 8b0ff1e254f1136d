// Command-line splitting by both rule sets, and the Windows program name.
#include "platform/common/cmdline.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

namespace {

using orlix::cmdline::Rules;
namespace cmdline = orlix::cmdline;

// The arguments shown as [a][b]..., or "overflow" for -1.
std::string SplitShown(Rules rules, const std::string& text, size_t outCap = 256,
                       int argvCap = 32) {
  std::string out(outCap + 8, '#');
  char* argv[40];
  for (char*& a : argv) a = reinterpret_cast<char*>(1);
  const int n = cmdline::Split(rules, text.data(), text.size(), out.data(), outCap, argv, argvCap);
  // Nothing beyond either area.
  EXPECT_EQ(out.substr(outCap), std::string(8, '#')) << text;
  for (int i = argvCap; i < 40; ++i) EXPECT_EQ(argv[i], reinterpret_cast<char*>(1)) << text;
  if (n < 0) {
    EXPECT_EQ(argv[0], nullptr);
    return "overflow";
  }
  EXPECT_EQ(argv[n], nullptr) << text;
  std::string shown;
  for (int i = 0; i < n; ++i) shown += "[" + std::string(argv[i]) + "]";
  return shown;
}

struct SplitCase {
  const char* text;
  const char* dos;
  const char* win32;
};

TEST(CommandLine, BothRuleSets) {
  const SplitCase cases[] = {
      {"", "", ""},
      {"   \t ", "", ""},
      {"a b", "[a][b]", "[a][b]"},
      {" /r\tWORK  *.C ", "[/r][WORK][*.C]", "[/r][WORK][*.C]"},
      {"\"a b\"", "[a b]", "[a b]"},
      {"\"a\tb\"", "[a\tb]", "[a\tb]"},
      // A quote ends the argument in progress in DOS; it joins in Windows.
      {"ab\"c d\"ef", "[ab][c d][ef]", "[abc def]"},
      {"/F \"#F !ctime( '%H' )\"", "[/F][#F !ctime( '%H' )]", "[/F][#F !ctime( '%H' )]"},
      {"x\"\"y", "[x][y]", "[xy]"},
      // Empty quotes standing alone.
      {"\"\"", "", "[]"},
      {"a \"\" b", "[a][b]", "[a][][b]"},
      // A backslash before a quote gives the quote; others stay.
      {"a\\\"b", "[a\"b]", "[a\"b]"},
      {"\"say \\\"hi\\\"\"", "[say \"hi\"]", "[say \"hi\"]"},
      {"C:\\WORK\\*.C \\n\\t", "[C:\\WORK\\*.C][\\n\\t]", "[C:\\WORK\\*.C][\\n\\t]"},
      // Only the backslash right before the quote is taken; the quote at the
      // end opens a stretch that stays empty.
      {"a\\\\\"b c\"", "[a\\\"b][c]", "[a\\\"b][c]"},
      {"trail\\", "[trail\\]", "[trail\\]"},
      // A quote never closed runs to the end.
      {"a \"b c", "[a][b c]", "[a][b c]"},
      {"\"", "", "[]"},
      // A carriage return ends the DOS tail, inside quotes too; in Windows it
      // is an ordinary character.
      {"a b\rc", "[a][b]", "[a][b\rc]"},
      {"\"a\rb\" c", "[a]", "[a\rb][c]"},
      {"\r", "", "[\r]"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitShown(Rules::Dos, c.text), c.dos) << "dos: " << c.text;
    EXPECT_EQ(SplitShown(Rules::Win32, c.text), c.win32) << "win32: " << c.text;
  }
}

// Only length characters are read, and a NUL ends the text.
TEST(CommandLine, LengthAndNul) {
  const char text[] = "ab cd\0ef gh";
  char out[64];
  char* argv[8];
  EXPECT_EQ(cmdline::Split(Rules::Dos, text, 4, out, sizeof out, argv, 8), 2);
  EXPECT_STREQ(argv[1], "c");
  EXPECT_EQ(cmdline::Split(Rules::Win32, text, sizeof text - 1, out, sizeof out, argv, 8), 2);
  EXPECT_STREQ(argv[1], "cd");
  EXPECT_EQ(cmdline::Split(Rules::Win32, nullptr, 0, out, sizeof out, argv, 8), 0);
  EXPECT_EQ(argv[0], nullptr);
}

// The areas' exact limits: what just fits, and one byte or pointer more.
TEST(CommandLine, Overflow) {
  const struct {
    const char* text;
    size_t outCap;
    int argvCap;
    const char* shown;
  } cases[] = {
      {"ab cd", 6, 3, "[ab][cd]"},
      {"ab cd", 5, 3, "overflow"},
      {"ab cd", 6, 2, "overflow"},
      {"ab", 3, 2, "[ab]"},
      {"ab", 2, 2, "overflow"},
      {"", 0, 1, ""},
      {"a", 0, 2, "overflow"},
      {"a", 2, 1, "overflow"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitShown(Rules::Dos, c.text, c.outCap, c.argvCap), c.shown) << c.text;
    EXPECT_EQ(SplitShown(Rules::Win32, c.text, c.outCap, c.argvCap), c.shown) << c.text;
  }
  // An empty Windows argument needs its terminator too.
  EXPECT_EQ(SplitShown(Rules::Win32, "\"\"", 1, 2), "[]");
  EXPECT_EQ(SplitShown(Rules::Win32, "\"\"", 0, 2), "overflow");
  char out[4];
  EXPECT_EQ(cmdline::Split(Rules::Dos, "a", 1, out, sizeof out, nullptr, 0), -1);
}

TEST(CommandLine, ProgramName) {
  const struct {
    const char* line;
    const char* rest;
  } cases[] = {
      {"orlix32.exe /r WORK", "/r WORK"},
      {"orlix32.exe", ""},
      {"orlix32.exe \t  /b", "/b"},
      {"\"C:\\Program Files\\orlix32.exe\" /b", "/b"},
      {"\"C:\\Program Files\\orlix32.exe\"", ""},
      {"C:\\Tools\\\"my dir\"\\orlix32.exe x", "x"},
      {"\"C:\\unclosed name /b", ""},
      {"C:\\orlix32.exe\t\"a b\"", "\"a b\""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.line + cmdline::SkipProgramName(c.line), c.rest) << c.line;
  EXPECT_EQ(cmdline::SkipProgramName(nullptr), 0u);
}

}  // namespace
