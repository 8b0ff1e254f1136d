// Reading a host folder into its entries, in ascending order of their DOS
// names, and finding an entry by its 8 + 3 form in that order.
#pragma once

#include "platform/dos/host/records.h"

namespace orlix::vdos {

// Reads the folder's host entries (folder.loaded is set; folder.readError
// tells a folder that cannot be read).
void ReadHostFolder(Folder& folder);

// The entry of a loaded folder whose DOS name has this 8 + 3 form, or -1.
long FindEntry(const Folder& folder, const Fcb& name);

}  // namespace orlix::vdos
