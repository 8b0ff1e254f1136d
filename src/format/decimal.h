// The decimal writer now lives in platform/common/, for the runtimes too.
// This name is kept only for the includers that still spell it so; new code
// includes "platform/common/decimal.h".
#pragma once

#include "platform/common/decimal.h"
