// Failure reporting: one line on standard error, then exit status 1; and
// printing to standard output, whose failure is reported so.
#pragma once

#include <string_view>

#include "platform/services.h"

namespace orlix {

// Writes "Error: <n> - " with the current error number, then the message,
// and the platform's text for n when the table has one.
void ReportError(std::string_view message);

// A platform service failed: reports with the error number it left and ends
// the program with status 1.
[[noreturn]] void Fail(std::string_view message);

// One of the program's own checks failed (a text outgrew its capacity, an
// option lacks its argument). No service is at fault, so the error number
// is cleared first and the line carries the message alone.
[[noreturn]] void FailCheck(std::string_view message);

// Standard output could not be written: reported with the error number that
// the write left ("write standard output"), status 1.
[[noreturn]] void FailOutput();

// Prints text to standard output. A write that fails, here or at an earlier
// block, ends the program through FailOutput: a listing that lost a line
// never goes on as if it had not.
inline void Print(std::string_view text) {
  if (!rt::WriteOut(text)) [[unlikely]]
    FailOutput();
}

// At the end of the run: what standard output still holds is written out,
// or the program ends through FailOutput.
inline void FlushOutput() {
  if (!rt::FlushOut()) FailOutput();
}

}  // namespace orlix
