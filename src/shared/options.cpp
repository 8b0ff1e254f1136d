/*
 * Holds the option states' defaults, which stand unless overwritten.
 */
#include "shared/options.h"

namespace orlix {

bool ShowDotEntries = true;
bool Recurse = false;
bool SearchSubdirectories = false;
bool BareListing = false;
bool UseUserTemplate = false;
// Owns no text, so the viewed buffer must outlive its use.
std::string_view UserTemplate;

}  // namespace orlix
