// The template interpreter.
#pragma once

#include <stddef.h>

#include <string_view>

#include "format/scanner.h"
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

}  // namespace orlix
