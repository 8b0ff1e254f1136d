// Failure reporting: one line on standard error, then exit status 1.
#pragma once

#include <string_view>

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

}  // namespace orlix
