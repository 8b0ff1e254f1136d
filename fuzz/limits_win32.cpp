// The Windows build's fnsplit limits, as platform/win32/files.cpp sets them.
#include "win32/profile.h"
#include "pathsplit_limits.h"

namespace orlix_fuzz {

using namespace orlix::profile;
extern const orlix::pathsplit::Limits kWin32Limits{kPath, kDrive - 1, kDir - 1, kName - 1,
                                                   kExt - 1};

}  // namespace orlix_fuzz
