// The directory walk: one path argument, and every descent from it.
#pragma once

namespace orlix {

// Lists one path argument: a directory in the plain mode, a pattern in the
// wildcard mode. Returns when the argument and all its descents are listed;
// a failure ends the program.
void ListDirectory(const char* argument);

}  // namespace orlix
