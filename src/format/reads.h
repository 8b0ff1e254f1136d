// What a template reads of an entry's status, found once per run.
#pragma once

#include <string_view>

#include "platform/services.h"

namespace orlix {

// The members of CurrentEntry's status that expanding text may read: the
// size for a size field ("#s"), the last-write time for a call named
// "ctime", the directory bit for a call named "ifdir", wherever they stand
// in the text that the expansion reaches, arguments at any depth included.
// A call counts by its name alone: with another count of arguments, or
// nested past the bound, it appends nothing, and counting it costs no more
// than a status that is read in vain.
rt::StatusPart StatusReadsOf(std::string_view text);

}  // namespace orlix
