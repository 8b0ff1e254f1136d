// The folder cache of the virtual DOS.
//
// Every host folder the kernel reaches is a Folder with an id. Its entries,
// with their DOS names, sorted by those names, are read when a search or a
// lookup needs them (one readdir pass, and the status of each entry when it
// is needed), so that a lookup is a binary search. They are kept while a
// search holds the folder (a search under way), while the folder is on a
// drive's current path, and for a few folders most recently used; every
// other folder's entries are released, so that memory follows the folders
// in use, not the total listed. Folders are reached only from their drive's
// root, one component at a time, so each knows the chain of folders above
// it; a directory symlink that leads back into that chain is shown as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/host/records.h"

namespace orlix::vdos {

// A folder of the cache by its id, read or not; IsFolder tells whether the
// id (from a find record, say) names one.
Folder& FolderAt(uint32_t id);
bool IsFolder(uint32_t id);

// The folder with its entries read.
Folder& LoadedFolder(uint32_t id);

// A drive's root folder, at this host folder.
uint32_t AddRootFolder(const std::string& hostRoot);

// The folder an entry of a loaded folder leads to (a directory entry).
uint32_t ChildFolder(uint32_t parent, size_t entry);

// Marks a folder as on a drive's current path: its entries stay in memory.
void KeepOnCurrentPath(uint32_t id);

// A search begins to hold a folder, or stops: the tag its record carries,
// and whether that record's search was one under way. While a search holds
// a folder its entries stay in memory; a search that is never ended (DOS
// has no call for that) is let go once many newer ones are under way, and
// its folder is read again if the search goes on after all.
uint8_t HoldFolder(uint32_t folder);
void LetGo(uint32_t folder, uint8_t tag);
bool HoldIsLive(uint32_t folder, uint8_t tag);

// A host folder's path joined with one of its host names.
std::string JoinHost(const std::string& folder, std::string_view name);

// Lets every folder go.
void ResetFolderCache();

}  // namespace orlix::vdos
