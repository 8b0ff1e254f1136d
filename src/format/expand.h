// The template interpreter.
#pragma once

#include <stddef.h>

#include <string_view>

#include "platform/common/bstring.h"
#include "platform/services.h"

namespace orlix {

// One work area of a template level, and the output line.
using WorkArea = BoundedString<profile::kWorkArea>;

// Expands text for CurrentEntry into out (emptied first; what does not fit
// is cut at the end of the area). Returns the position where the scan
// ended: just after the single quote that stopped it, else the length of
// text. depth is the nesting level: 0 for the whole template, one more for
// each function argument; calls met at profile::kNestingBound or deeper are
// scanned but not evaluated.
size_t ExpandTemplate(std::string_view text, WorkArea& out, int depth);

// The pieces of the interpreter that the prepared template (prepared.h)
// shares with it, so that both read and apply a template alike.

// Whether ExpandTemplate treats c other than by copying it.
bool IsTemplateSpecial(char c);

// A field specification: the letter, its width (saturated at the area's
// bound), its alignment, and the character it fills with.
struct FieldSpec {
  char letter = '\0';
  bool leftAlign = false;
  // '0' for a zero-filled size, else a blank, as ReadField sets it (zero
  // here, so that steps in static storage need no image of their own).
  char fill = '\0';
  size_t width = 0;
};

// Reads the specification from pos (just after the "#") into spec; returns
// the position after the letter, or the end of text when the text ends
// before one (spec then holds no letter).
size_t ReadField(std::string_view text, size_t pos, FieldSpec& spec);

}  // namespace orlix
