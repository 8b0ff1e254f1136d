// The Windows build's fnsplit limits, from its profile.
#include "win32/profile.h"
#include "pathsplit_limits.h"

namespace orlix_fuzz {

extern const orlix::pathsplit::Limits kWin32Limits = orlix::profile::kSplitLimits;

}  // namespace orlix_fuzz
