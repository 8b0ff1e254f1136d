// The fnsplit limits of the two builds, each taken from its own profile in a
// source of its own (the two profiles share one namespace).
#pragma once

#include "platform/common/pathsplit.h"

namespace orlix_fuzz {

extern const orlix::pathsplit::Limits kDosLimits;
extern const orlix::pathsplit::Limits kWin32Limits;

}  // namespace orlix_fuzz
