// Command-line splitting by the two builds' start-up rules.
//
// Freestanding: the arguments are copied into the caller's area, never past
// it.
#pragma once

#include <stddef.h>

namespace orlix::cmdline {

// Dos: the DOS command tail. Win32: the process command line after the
// program name.
enum class Rules { Dos, Win32 };

// Splits text[0..length) into arguments. In both rule sets blanks and tabs
// separate arguments outside quotes, a backslash directly before a double
// quote gives a literal double quote (inside quotes as well), every other
// backslash stays as it is, a quoted stretch keeps its blanks and tabs and
// loses its quotes, a quote never closed runs to the end, nothing is
// expanded, and a NUL ends the text (an argument cannot carry one).
//  - Dos: a double quote, opening or closing, ends the argument in progress,
//    so a quoted stretch is an argument of its own; empty quotes give no
//    argument; a carriage return ends the text, inside quotes too.
//  - Win32: a quoted stretch joins the characters directly before and after
//    it into one argument; empty quotes standing alone give an empty
//    argument.
// The arguments are copied one after another, each NUL-terminated, into
// out (outCap bytes), and argv receives a pointer to each (at most
// argvCap - 1 of them) and then a null. The result is the argument count,
// or -1 when the arguments do not fit out or argv; nothing beyond either
// area is written, and argv[0] is then null (when argvCap > 0).
int Split(Rules rules, const char* text, size_t length, char* out, size_t outCap,
          char** argv, int argvCap);

// The length of the program name at the start of a Windows command line
// and of the blanks and tabs after it. The name ends at the first blank or
// tab outside double quotes, so a quoted program path with blanks is one
// word. 0 for a null text.
size_t SkipProgramName(const char* commandLine);

}  // namespace orlix::cmdline
