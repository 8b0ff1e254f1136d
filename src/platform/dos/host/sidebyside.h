// Host calls side by side, on this thread and a few workers.
#pragma once

#include <cstddef>

namespace orlix::vdos {

// The threads that share a run at most, this one included.
inline constexpr unsigned kMostThreads = 4;

// Runs work(context, i, thread) for every i below count, and returns once
// every call has returned: on this thread (thread 0), and on one worker
// (1 .. kMostThreads - 1) for every perThread calls beyond this thread's
// first perThread, as far as there are workers. The work may make host
// calls and write what belongs to its own i, or to its own thread, nothing
// else.
void RunSideBySide(size_t count, size_t perThread, void (*work)(void*, size_t, unsigned),
                   void* context);

}  // namespace orlix::vdos
