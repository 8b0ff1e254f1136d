// The template's functions: which one a call applies, and what it appends.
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

// The functions of the language; kNone for a call of any other name, or
// of one of theirs with another count of arguments, which appends nothing.
enum class Function : uint8_t { kNone, kCtime, kIfdir, kIfeq };

// The function of that name, whatever a call of it is given; kNone for
// any other name.
Function FunctionNamed(std::string_view name);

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
