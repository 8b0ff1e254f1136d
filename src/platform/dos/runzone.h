// The DOS build's zone for the whole run. Internal to platform/dos/.
#pragma once

#include "platform/common/zone.h"

namespace orlix::rt {

// TZ as the DOS build reads it (zone::ForDos), read once, at the first time
// conversion of the run: nothing changes the program's environment while it
// lists, so every conversion of a run is in the same zone.
const zone::Zone& RunZone();

}  // namespace orlix::rt
