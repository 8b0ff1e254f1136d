// Path lookup in the virtual DOS: a DOS path followed through the drive
// table and the folder cache to the folder that holds its last component.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/host/records.h"

namespace orlix::vdos {

// A path resolved up to its last component: the folder that holds it, read
// and readable, and the component as typed.
struct Located {
  uint32_t folder = kNoFolder;
  std::string last;
};

// 0, or kErrPathNotFound (an invalid drive included, as DOS's path services
// report it) or kErrAccessDenied.
int Locate(const char* path, Located& out);

// Forgets the directory parts looked up last.
void ResetLookups();

}  // namespace orlix::vdos
