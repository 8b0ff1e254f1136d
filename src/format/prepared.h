// The run's template, read once: the interpreter's reading of the text
// (where its literal runs, fields, calls and arguments lie) depends on the
// text alone, never on the entry, so it is done once per run and kept as a
// short list of steps; each entry then only takes those steps.
#pragma once

#include <string_view>

#include "format/expand.h"

namespace orlix {

// The area that DisplayEntry expands each entry's line into. It is static:
// DisplayEntry is never re-entered, and keeping the line off the stack leaves
// the stack to the directory recursion and the template levels.
extern WorkArea EntryLine;

// Makes the steps of text now, for the expansions of it that follow.
void PrepareTemplate(std::string_view text);

// Expands text for CurrentEntry into out, exactly as ExpandTemplate(text,
// out, 0) does, by the steps made for the same text (the same characters at
// the same place, as the run's template stays) or, where the steps are of
// another text, by steps made now; a text whose steps do not fit the kept
// list is interpreted as it stands. Whoever changes a text in place makes
// its steps again with PrepareTemplate.
void ExpandPrepared(std::string_view text, WorkArea& out);

}  // namespace orlix
