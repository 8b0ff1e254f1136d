// The DOS build's error numbers and texts.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/dos/errors.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// Each DOS code with the number and the text that a report of it shows.
TEST(DosErrors, DosCodesMapToErrorNumbers) {
  const struct {
    int dosCode;
    int number;
    std::string_view text;
  } cases[] = {
      {dos::kErrFileNotFound, 2, "No such file or directory"},
      {dos::kErrPathNotFound, 2, "No such file or directory"},
      {dos::kErrNoMoreFiles, 2, "No such file or directory"},
      {dos::kErrAccessDenied, 13, "Permission denied"},
      {dos::kErrTooManyOpenFiles, 24, "Too many open files"},
      {dos::kErrInvalidHandle, 9, "Bad file handle"},
      {dos::kErrInvalidDrive, 19, "No such drive"},
      {dos::kErrInvalidFunction, 22, "Invalid argument"},
      {dos::kErrWriteFault, 5, "Input or output error"},
      {0x7777, 5, "Input or output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosCode);
    EXPECT_EQ(MapDosError(c.dosCode), c.number);
    SetDosError(c.dosCode);
    EXPECT_EQ(ErrorNumber(), c.number);
    EXPECT_EQ(ErrorText(c.number), c.text);
  }
}

TEST(DosErrors, Texts) {
  EXPECT_EQ(ErrorText(2), "No such file or directory");
  EXPECT_EQ(ErrorText(13), "Permission denied");
  EXPECT_EQ(ErrorText(36), "File name too long");
  // Outside the table there is no text.
  for (const int n : {0, -1, 48, 1000}) EXPECT_TRUE(ErrorText(n).empty()) << n;
  // The table's last rows: the last text, and the last row, which is empty.
  EXPECT_EQ(ErrorText(43), "Identifier removed");
  EXPECT_EQ(ErrorText(47), "");
}

}  // namespace
}  // namespace orlix::rt
