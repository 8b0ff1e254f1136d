// The DOS build's error numbers and texts.
#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "kernel.h"
#include "services.h"

namespace orlix::rt {
namespace {

TEST(DosErrors, DosCodesMapToErrorNumbers) {
  const struct {
    int dosCode;
    int number;
  } cases[] = {
      {dos::kErrFileNotFound, 2},    {dos::kErrPathNotFound, 2}, {dos::kErrNoMoreFiles, 2},
      {dos::kErrAccessDenied, 13},   {dos::kErrTooManyOpenFiles, 24},
      {dos::kErrInvalidHandle, 9},   {dos::kErrInvalidDrive, kENODEV},
      {dos::kErrInvalidFunction, 22}, {0x7777, kEIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dosCode);
    EXPECT_EQ(MapDosError(c.dosCode), c.number);
    SetDosError(c.dosCode);
    EXPECT_EQ(ErrorNumber(), c.number);
    EXPECT_FALSE(ErrorText(c.number).empty()) << "every number this runtime sets has a text";
  }
}

TEST(DosErrors, Texts) {
  EXPECT_EQ(ErrorText(2), "No such file or directory");
  EXPECT_EQ(ErrorText(13), "Permission denied");
  EXPECT_EQ(ErrorText(kENAMETOOLONG), "File name too long");
  // Outside the table there is no text.
  for (const int n : {0, -1, 48, 1000}) EXPECT_TRUE(ErrorText(n).empty()) << n;
  EXPECT_FALSE(ErrorText(47).data() == nullptr);
}

}  // namespace
}  // namespace orlix::rt
