// The option states now live in shared/, under both driver/ and format/.
// This name is kept only for the includers that still spell it so; new code
// includes "shared/options.h".
#pragma once

#include "shared/options.h"
