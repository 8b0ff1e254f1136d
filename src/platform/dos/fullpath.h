// The DOS build's own full-path resolution, as a pure rule that tests can
// drive without a kernel. Internal to platform/dos/ and its tests.
#pragma once

#include <stddef.h>

namespace orlix::rt {

enum class Resolution { Ok, InvalidDrive, AboveRoot, TooLong };

// Resolves rest, a path with its drive designator already taken off, on the
// drive named by the letter drive, whose current directory is currentDir as
// DOS reports it ("" at the root, "WORK\\SUB" below it; null when it cannot
// be read). The result, "X:" and an absolute path, goes into out (cap
// bytes, terminator included) only on Resolution::Ok; otherwise out is left as
// it was.
Resolution ResolvePath(char drive, const char* currentDir, const char* rest, char* out,
                    size_t cap);

}  // namespace orlix::rt
