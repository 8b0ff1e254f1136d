// The function-call step of the template interpreter, and the scan-only
// reading of template text that it needs for calls it does not evaluate.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"
#include "format/timetext.h"

namespace orlix {

// The argument areas of one template level.
inline constexpr int kArgumentAreas = 4;

// Reads the call that starts at pos (just after its "!"), appends the
// function's result to out, and returns the position just after the call
// (or the end of text). name and args are the level's work areas; depth is
// the level's nesting depth.
size_t CallFunction(std::string_view text, size_t pos, WorkArea& out, WorkArea& name,
                    WorkArea (&args)[kArgumentAreas], int depth);

// Reads the argument list of a call from pos (just after its "("): until
// the end of text or a ")" between arguments, a quote opens an argument,
// and take(index, rest) reads it from the character after the quote
// (rest runs to the end of text) and returns how far it read; the
// character after the argument is consumed unlooked. Every other character
// between arguments is ignored. Returns the position after the ")" that
// closes the list, or the end of text; count is the arguments met.
template <typename Take>
size_t ReadArguments(std::string_view text, size_t pos, size_t& count, Take&& take) {
  const size_t n = text.size();
  count = 0;
  while (pos < n && text[pos] != ')') {
    if (text[pos] != '\'') {
      ++pos;
      continue;
    }
    ++pos;
    pos += take(count, std::string_view(text.data() + pos, n - pos));
    ++count;
    if (pos < n) ++pos;
  }
  if (pos < n) ++pos;
  return pos;
}

// The position at which ExpandTemplate(text) would stop, found without
// expanding anything and without work areas.
size_t SkipTemplate(std::string_view text);

// The position at which CallFunction(text, pos, ...) stops for a call met
// at the nesting bound, which it only scans.
size_t SkipCall(std::string_view text, size_t pos);

// The functions of the language; kNone for a call of any other name, or
// of one of theirs with another count of arguments, which appends nothing.
enum class Function : uint8_t { kNone, kCtime, kIfdir, kIfeq };

// The function that a call of name with count arguments applies.
Function FindFunction(std::string_view name, size_t count);

// The argument that "ifdir" gives for CurrentEntry: the first for a
// directory, else the second.
inline size_t IfdirChoice() { return rt::IsDirectory(CurrentEntry.Status) ? 0 : 1; }

// The argument that "ifeq" gives: the third when the first two texts are
// equal, else the fourth.
inline size_t IfeqChoice(std::string_view first, std::string_view second) {
  return first == second ? 2 : 3;
}

// Appends to out what the function gives for CurrentEntry, from the texts
// of its arguments in args.
void ApplyFunction(Function function, WorkArea (&args)[kArgumentAreas], WorkArea& out);

}  // namespace orlix
