// fnsplit with the Windows build's limits, and strupr: the shared rules of
// pathsplit.h with the capacities of the Windows profile.
#include "platform/common/pathsplit.h"
#include "platform/services.h"

namespace orlix::rt {

void FnSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  pathsplit::Split(profile::kSplitLimits, path, drive, dir, name, ext);
}

void StrUpr(char* text) { pathsplit::Upper(text); }

}  // namespace orlix::rt
