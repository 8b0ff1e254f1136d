// Host calls side by side, on this thread and a few workers.
#pragma once

#include <cstddef>

namespace orlix::vdos {

// The threads that share a batch at most, this one included.
inline constexpr unsigned kMostThreads = 4;

// The calls of one batch: work(context, i, thread) for every i below a
// count, on this thread (thread 0) and on the workers (1 .. kMostThreads -
// 1). The work may make host calls and write what belongs to its own i, or
// to its own thread, nothing else.
using SideBySideWork = void (*)(void* context, size_t i, unsigned thread);

// Starts a batch of count calls and returns at once. The calls are taken a
// run of neighbouring indices at a time, and one worker takes part for
// every run beyond the first, as far as there are workers; this thread
// makes the calls that are left to it when it helps or finishes. One batch
// at a time: the next starts after FinishSideBySide.
void StartSideBySide(size_t count, size_t run, SideBySideWork work, void* context);

// Makes, on this thread, the next few calls of the batch that no thread has
// taken yet; false when every call is taken.
bool HelpSideBySide();

// Makes the calls that no thread has taken yet, and returns once every call
// of the batch has returned.
void FinishSideBySide();

}  // namespace orlix::vdos
