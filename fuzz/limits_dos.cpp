// The DOS build's fnsplit limits, from its profile.
#include "dos/profile.h"
#include "pathsplit_limits.h"

namespace orlix_fuzz {

extern const orlix::pathsplit::Limits kDosLimits = orlix::profile::kSplitLimits;

}  // namespace orlix_fuzz
