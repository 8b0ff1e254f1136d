#include "shared/report.h"

#include "platform/common/decimal.h"
#include "platform/services.h"

namespace orlix {

// The error number is shown as a signed decimal whatever its value; the
// platform's text is added only for numbers inside its table, where some
// entries are empty and the line then ends right after ": ".
void ReportError(std::string_view message) {
  const int number = rt::ErrorNumber();
  char digits[kDecimalDigits];
  rt::WriteErr("Error: ");
  rt::WriteErr(SignedDecimal(number, digits));
  rt::WriteErr(" - ");
  rt::WriteErr(message);
  if (number > 0 && number < profile::kErrorTableSize) {
    rt::WriteErr(": ");
    rt::WriteErr(rt::ErrorText(number));
  }
  rt::WriteErr("\n");
}

void Fail(std::string_view message) {
  ReportError(message);
  rt::Exit(1);
}

void FailCheck(std::string_view message) {
  rt::SetErrorNumber(0);
  Fail(message);
}

void FailOutput() { Fail("write standard output"); }

}  // namespace orlix
