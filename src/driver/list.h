// The directory walk: one path argument, and every descent from it.
#pragma once

namespace orlix {

// Tells the runtime, once before anything is listed, what the listing reads
// of the status of each entry it is handed: what the template reads, and
// whether the entry is a directory where a descent or the subdirectory
// search looks at that.
void AdviseListingReads();

// Lists one path argument: a directory in the plain mode, a pattern in the
// wildcard mode. Returns when the argument and all its descents are listed;
// a failure ends the program.
void ListDirectory(const char* argument);

}  // namespace orlix
