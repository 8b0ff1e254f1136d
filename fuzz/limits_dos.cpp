// The DOS build's fnsplit limits, from its profile.
#include "pathsplit_limits.h"
#include "platform/dos/profile/profile.h"

namespace orlix_fuzz {

extern const orlix::pathsplit::Limits kDosLimits = orlix::profile::kSplitLimits;

}  // namespace orlix_fuzz
