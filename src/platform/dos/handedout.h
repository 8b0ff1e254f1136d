// The entry a search has just handed out, so that its status call needs no
// search of its own. Internal to platform/dos/.
//
// A directory stream or a wildcard search hands out an entry whose record
// (attributes, size, date and time) it already holds. The listing then asks
// for that entry's status by its full path: the directory part of the
// search text and the name. A search of its own for every entry costs a
// walk from the root in the virtual DOS and, in DOSBox, an entry of the
// table of open searches that DOSBox keeps, which a few thousand such
// searches exhaust. So the runtime keeps the directory part of every open
// search and remembers the entry handed out last; Stat answers from that
// entry's record when the path is byte for byte that directory part and the
// name.
//
// The directory parts are kept in a small stack in static storage, in the
// order the searches were opened: a search opened inside another (one per
// level of descent) normally searches below it, so its text extends the one
// before and shares its bytes. A search whose text or slot does not fit, or
// an entry of one, is simply not remembered; its status is then searched
// for, as it always may be.
#pragma once

#include <stddef.h>

#include <string_view>

#include "platform/services.h"
#include "profile.h"

namespace orlix::rt::handedout {

using profile::FindRecord;

// A search's directory part and the rule by which a path names its entry
// are pathsplit::SearchDirectoryPart and pathsplit::NamesSearchEntry.

// A search into record has begun on searchText. Replaces what was kept for
// the record before.
void Opened(const FindRecord& record, std::string_view searchText);

// The record now holds the entry that its search hands out.
void HandedOut(const FindRecord& record);

// The search into record has ended or is closed: nothing of it is kept.
void Closed(const FindRecord& record);

// The record of the entry handed out last, when path names it; else null.
const FindRecord* Lookup(const char* path);

}  // namespace orlix::rt::handedout
