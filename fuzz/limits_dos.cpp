// The DOS build's fnsplit limits, as platform/dos/fnsplit.cpp sets them.
#include "dos/profile.h"
#include "pathsplit_limits.h"

namespace orlix_fuzz {

using namespace orlix::profile;
extern const orlix::pathsplit::Limits kDosLimits{kPath, kDrive - 1, kDir - 1, kName - 1,
                                                 kExt - 1};

}  // namespace orlix_fuzz
