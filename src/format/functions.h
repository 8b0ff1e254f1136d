// The function-call step of the template interpreter, and the scan-only
// reading of template text that it needs for calls it does not evaluate.
#pragma once

#include <stddef.h>

#include <string_view>

#include "format/expand.h"

namespace orlix {

// The argument areas of one template level.
inline constexpr int kArgumentAreas = 4;

// Reads the call that starts at pos (just after its "!"), appends the
// function's result to out, and returns the position just after the call
// (or the end of text). name and args are the level's work areas; depth is
// the level's nesting depth.
size_t CallFunction(std::string_view text, size_t pos, WorkArea& out, WorkArea& name,
                    WorkArea (&args)[kArgumentAreas], int depth);

// The position at which ExpandTemplate(text) would stop, found without
// expanding anything and without work areas.
size_t SkipTemplate(std::string_view text);

// The position at which CallFunction(text, pos, ...) stops for a call met
// at the nesting bound, which it only scans.
size_t SkipCall(std::string_view text, size_t pos);

// Appends to out what the function name, called with count arguments whose
// texts are in args (the first four), gives for CurrentEntry: nothing for a
// name or a count that matches no function.
void ApplyFunction(std::string_view name, size_t count, WorkArea (&args)[kArgumentAreas],
                   WorkArea& out);

}  // namespace orlix
