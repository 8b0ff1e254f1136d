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

}  // namespace orlix::rt
