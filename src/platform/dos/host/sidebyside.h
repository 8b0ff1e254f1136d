// Host calls side by side, on this thread and a few workers.
#pragma once

#include <cstddef>

namespace orlix::vdos {

// Runs work(context, i) for every i below count, on this thread and a few
// workers, and returns once every call has returned. The work may make host
// calls and write what belongs to its own i, nothing else.
void RunSideBySide(size_t count, void (*work)(void*, size_t), void* context);

}  // namespace orlix::vdos
