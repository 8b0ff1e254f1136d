// Find-first and find-next of the virtual DOS (kernel.h declares them).
#pragma once

namespace orlix::vdos {

// Forgets the transfer area the program set, and the fields it advised.
void ResetSearches();

}  // namespace orlix::vdos
