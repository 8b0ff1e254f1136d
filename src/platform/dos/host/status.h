// The status of a folder's entries: what the host tells of each one, in the
// terms of a DOS find record. The folder read takes what readdir tells and
// the status of the entries it must examine at once; every other entry's
// status waits until a search, a lookup or a path needs it, and a search
// takes the statuses of the entries it will hand out in batches, side by
// side.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/dos/host/records.h"

namespace orlix::vdos {

// The status a folder read tells from the entry's type (a dirent's d_type):
// whether it is a directory, and so its attributes as far as a search's
// attribute word looks at them; the entry then waits for the rest. False for
// a symlink or an unknown type, which must be examined at once.
bool TypeFromRead(unsigned char type, std::string_view host, Entry& e);

// Examines the entry of the folder open as dirFd now: ReadEntry for an entry
// the read has told nothing of, Examine for one whose status waited. Each
// returns the host's error when the entry cannot be examined, else 0.
int ReadEntry(int dirFd, const char* name, std::string_view host, const std::vector<DevIno>& chain,
              Entry& e);
int Examine(int dirFd, std::string_view host, const std::vector<DevIno>& chain, Entry& e);

// Takes the status of an entry of a loaded folder, if it waits for it.
void TakeWaitingStatus(Folder& folder, Entry& entry);

// Takes the status of the entry at `from` of a loaded folder, which waits
// for it. Unless a batch under way has asked for it already, a new batch
// asks for it and for the next entries (kAhead in all at most) that wait
// and that `wanted` chooses: the host calls side by side, on workers, while
// the search hands out the entries whose statuses have come, so that a
// search pays for one trip into the host at a time only where it looks at a
// single entry. An entry gone since the folder was read is marked
// kErrFileNotFound. kAhead holds a folder of the common size in one batch,
// so that the workers are woken once for it, while what the batch keeps of
// each status stays a small part of the program's memory.
inline constexpr size_t kAhead = 2048;
void TakeStatusesAhead(Folder& folder, size_t from, bool (*wanted)(const Entry&, const void*),
                       const void* context);

// Finishes the batch under way, and settles each of its entries: before a
// new batch, and before a folder lets its entries go (FinishStatusesOf for
// that folder's batch).
void FinishStatuses();
void FinishStatusesOf(const Folder& folder);

// Sets the count of StatusCalls (vdos.h) back to 0.
void ResetStatusCalls();

}  // namespace orlix::vdos
