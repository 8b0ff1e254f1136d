// The DOS build's full-path rule, without a kernel: the drive letter and
// that drive's current directory are given with each case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dos/fullpath.h"

namespace orlix::rt {
namespace {

struct ResolveCase {
  char drive;
  const char* currentDir;  // null: the drive cannot be read
  std::string rest;        // the path after its drive designator
  Resolve expected;
  std::string text;        // the result when Ok
};

const std::string k76(76, 'A');
const std::string k77(77, 'A');
const std::string k100(100, 'B');

TEST(DosResolve, Table) {
  const std::string fits79 = "\\" + k76;             // C:\ + 76 = 79 characters
  const std::string needs80 = "\\" + k77;            // 80 characters: one too many
  const std::string longThenBack = "\\" + k100 + "\\..\\X";  // long only on the way
  const std::string relative79 = k76.substr(0, 71);  // C:\WORK\ + 71 = 79
  const ResolveCase cases[] = {
      {'C', "WORK", "\\", Resolve::Ok, "C:\\"},
      {'C', "WORK", "\\DOS", Resolve::Ok, "C:\\DOS"},
      {'c', "WORK", "\\dos\\format.com", Resolve::Ok, "c:\\dos\\format.com"},
      {'C', "WORK", ".", Resolve::Ok, "C:\\WORK"},
      {'C', "", ".", Resolve::Ok, "C:\\"},
      {'C', "WORK", "sub", Resolve::Ok, "C:\\WORK\\sub"},
      {'C', "WORK\\SUB", "x", Resolve::Ok, "C:\\WORK\\SUB\\x"},
      {'C', "", "sub", Resolve::Ok, "C:\\sub"},
      {'C', "WORK", "..", Resolve::Ok, "C:\\"},
      {'C', "WORK\\SUB", "..\\..", Resolve::Ok, "C:\\"},
      {'C', "WORK", "..\\..", Resolve::AboveRoot, ""},
      {'C', "", "..", Resolve::AboveRoot, ""},
      {'C', "WORK", "\\..", Resolve::AboveRoot, ""},
      {'C', "WORK", "sub\\..\\..\\x", Resolve::Ok, "C:\\x"},
      // A bare drive designator: that drive's current directory.
      {'C', "WORK", "", Resolve::Ok, "C:\\WORK"},
      {'C', "", "", Resolve::Ok, "C:\\"},
      // Separators as typed; a trailing one dropped.
      {'C', "WORK", "/x//y/", Resolve::Ok, "C:/x//y"},
      {'C', "WORK", "\\DOS\\", Resolve::Ok, "C:\\DOS"},
      {'C', "WORK", "\\\\DOS", Resolve::Ok, "C:\\\\DOS"},
      {'C', "WORK", "\\\\DOS\\..", Resolve::Ok, "C:\\"},
      {'C', "WORK", "\\a\\.\\b\\..\\c", Resolve::Ok, "C:\\a\\c"},
      {'C', "WORK", "\\a\\.", Resolve::Ok, "C:\\a"},
      {'C', "WORK", "\\.", Resolve::Ok, "C:\\"},
      // Wildcards pass through, in any component.
      {'C', "WORK", "*.C", Resolve::Ok, "C:\\WORK\\*.C"},
      {'C', "WORK", "\\D?S\\*.*", Resolve::Ok, "C:\\D?S\\*.*"},
      // Another drive, with its own current directory.
      {'D', "TOOLS", "x", Resolve::Ok, "D:\\TOOLS\\x"},
      {'D', nullptr, "x", Resolve::InvalidDrive, ""},
      {'Q', nullptr, "\\", Resolve::InvalidDrive, ""},
      // 79 characters fit the 80-byte area; 80 do not.
      {'C', "WORK", fits79, Resolve::Ok, "C:" + fits79},
      {'C', "WORK", needs80, Resolve::TooLong, ""},
      {'C', "WORK", relative79, Resolve::Ok, "C:\\WORK\\" + relative79},
      {'C', "WORK", relative79 + "A", Resolve::TooLong, ""},
      // Only the result counts, not the text before "..".
      {'C', "WORK", longThenBack, Resolve::Ok, "C:\\X"},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.drive) + ": [" + (c.currentDir ? c.currentDir : "(none)") +
                 "] " + c.rest);
    char out[80];
    std::memset(out, '#', sizeof out);
    const Resolve r = ResolvePath(c.drive, c.currentDir, c.rest.c_str(), out, sizeof out);
    EXPECT_EQ(r, c.expected);
    if (c.expected == Resolve::Ok) {
      EXPECT_EQ(std::string(out), c.text);
    } else {
      EXPECT_EQ(out[0], '#') << "nothing is written on failure";
    }
  }
}

// The capacity is the caller's: the same path fits a larger area.
TEST(DosResolve, CapacityIsTheCallers) {
  char small[8];
  EXPECT_EQ(ResolvePath('C', "WORK", "SUB", small, sizeof small), Resolve::TooLong);
  char exact[12];  // "C:\WORK\SUB" is 11 characters
  ASSERT_EQ(ResolvePath('C', "WORK", "SUB", exact, sizeof exact), Resolve::Ok);
  EXPECT_STREQ(exact, "C:\\WORK\\SUB");
}

}  // namespace
}  // namespace orlix::rt
