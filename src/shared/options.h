// The option states: written by main's scan of the command line, only read
// once the listing has begun. No option switches a state back.
#pragma once

#include <string_view>

namespace orlix {

// "/D" clears it: "." and ".." are then not displayed.
extern bool ShowDotEntries;
// "/r": descend into subdirectories.
extern bool Recurse;
// "/f": in wildcard mode, apply the pattern in every subdirectory.
extern bool SearchSubdirectories;
// "/b": no "Listing Of" and "End of Listing for" lines.
extern bool BareListing;
// "/F" or "/F@": expand UserTemplate instead of DefaultTemplate.
extern bool UseUserTemplate;
// The user's template: an argument string, or the template file's buffer.
extern std::string_view UserTemplate;

}  // namespace orlix
