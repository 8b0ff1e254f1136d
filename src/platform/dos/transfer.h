// Where DOS's transfer area points. Internal to platform/dos/.
#pragma once

#include "profile.h"

namespace orlix::rt {

// Points the transfer area at record before a find-first.
void PointTransferArea(profile::FindRecord& record);

// The same before a find-next, unless the area already points there: a
// stream read entry after entry makes one call for the whole run of them.
void KeepTransferArea(profile::FindRecord& record);

}  // namespace orlix::rt
