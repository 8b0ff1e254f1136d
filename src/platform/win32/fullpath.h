// The Windows runtime's resolution of a path by the system. Internal to
// platform/win32/.
#pragma once

#include <stddef.h>

namespace orlix::rt {

// The resolution over GetFullPathNameA with a buffer of the path capacity
// (260 bytes): success only when the whole result fits it and the caller's
// area. A result of 260 or more characters is "Filename too long", whether
// the system measured it (its result is then the size it needs) or refused
// it outright.
bool ResolvePath(char* out, size_t cap, const char* path);

// The text that a wildcard search of pattern (a resolved path whose last
// component holds a wildcard) is given, so that its pattern is matched
// against the folder's entries: pattern itself, or, where the system's
// path rules take its last component for a device ("CON.*"), and a search
// of it would find the device, its "\\?\" form, which they take as it
// stands, written into text (cap bytes).
const char* PatternSearchText(const char* pattern, char* text, size_t cap);

}  // namespace orlix::rt
