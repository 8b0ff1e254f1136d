// The Windows build's fnsplit limits, from its profile.
#include "pathsplit_limits.h"
#include "platform/win32/profile/profile.h"

namespace orlix_fuzz {

extern const orlix::pathsplit::Limits kWin32Limits = orlix::profile::kSplitLimits;

}  // namespace orlix_fuzz
