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
  Resolution expected;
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
      {'C', "WORK", "\\", Resolution::Ok, "C:\\"},
      {'C', "WORK", "\\DOS", Resolution::Ok, "C:\\DOS"},
      {'c', "WORK", "\\dos\\format.com", Resolution::Ok, "c:\\dos\\format.com"},
      {'C', "WORK", ".", Resolution::Ok, "C:\\WORK"},
      {'C', "", ".", Resolution::Ok, "C:\\"},
      {'C', "WORK", "sub", Resolution::Ok, "C:\\WORK\\sub"},
      {'C', "WORK\\SUB", "x", Resolution::Ok, "C:\\WORK\\SUB\\x"},
      {'C', "", "sub", Resolution::Ok, "C:\\sub"},
      {'C', "WORK", "..", Resolution::Ok, "C:\\"},
      {'C', "WORK\\SUB", "..\\..", Resolution::Ok, "C:\\"},
      {'C', "WORK", "..\\..", Resolution::AboveRoot, ""},
      {'C', "", "..", Resolution::AboveRoot, ""},
      {'C', "WORK", "\\..", Resolution::AboveRoot, ""},
      {'C', "WORK", "sub\\..\\..\\x", Resolution::Ok, "C:\\x"},
      // A bare drive designator: that drive's current directory.
      {'C', "WORK", "", Resolution::Ok, "C:\\WORK"},
      {'C', "", "", Resolution::Ok, "C:\\"},
      // Separators as typed; a trailing one dropped.
      {'C', "WORK", "/x//y/", Resolution::Ok, "C:/x//y"},
      {'C', "WORK", "\\DOS\\", Resolution::Ok, "C:\\DOS"},
      {'C', "WORK", "\\\\DOS", Resolution::Ok, "C:\\\\DOS"},
      {'C', "WORK", "\\\\DOS\\..", Resolution::Ok, "C:\\"},
      {'C', "WORK", "\\a\\.\\b\\..\\c", Resolution::Ok, "C:\\a\\c"},
      {'C', "WORK", "\\a\\.", Resolution::Ok, "C:\\a"},
      {'C', "WORK", "\\.", Resolution::Ok, "C:\\"},
      // Wildcards pass through, in any component.
      {'C', "WORK", "*.C", Resolution::Ok, "C:\\WORK\\*.C"},
      {'C', "WORK", "\\D?S\\*.*", Resolution::Ok, "C:\\D?S\\*.*"},
      // Another drive, with its own current directory.
      {'D', "TOOLS", "x", Resolution::Ok, "D:\\TOOLS\\x"},
      {'D', nullptr, "x", Resolution::InvalidDrive, ""},
      {'Q', nullptr, "\\", Resolution::InvalidDrive, ""},
      // 79 characters fit the 80-byte area; 80 do not.
      {'C', "WORK", fits79, Resolution::Ok, "C:" + fits79},
      {'C', "WORK", needs80, Resolution::TooLong, ""},
      {'C', "WORK", relative79, Resolution::Ok, "C:\\WORK\\" + relative79},
      {'C', "WORK", relative79 + "A", Resolution::TooLong, ""},
      // Only the result counts, not the text before "..".
      {'C', "WORK", longThenBack, Resolution::Ok, "C:\\X"},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.drive) + ": [" + (c.currentDir ? c.currentDir : "(none)") +
                 "] " + c.rest);
    char out[80];
    std::memset(out, '#', sizeof out);
    const Resolution r = ResolvePath(c.drive, c.currentDir, c.rest.c_str(), out, sizeof out);
    EXPECT_EQ(r, c.expected);
    if (c.expected == Resolution::Ok) {
      EXPECT_EQ(std::string(out), c.text);
    } else {
      EXPECT_EQ(out[0], '#') << "nothing is written on failure";
    }
  }
}

// The capacity is the caller's: the same path fits a larger area.
TEST(DosResolve, CapacityIsTheCallers) {
  char small[8];
  EXPECT_EQ(ResolvePath('C', "WORK", "SUB", small, sizeof small), Resolution::TooLong);
  char exact[12];  // "C:\WORK\SUB" is 11 characters
  ASSERT_EQ(ResolvePath('C', "WORK", "SUB", exact, sizeof exact), Resolution::Ok);
  EXPECT_STREQ(exact, "C:\\WORK\\SUB");
}

}  // namespace
}  // namespace orlix::rt
