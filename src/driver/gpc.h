// Path resolution: one path argument into the parts the listing works on.
#pragma once

#include "platform/common/bstring.h"
#include "platform/services.h"

namespace orlix {

// What GPC derives from one argument. Every ListDirectory activation owns
// one; nothing of it is shared between levels of descent.
struct PathParts {
  BoundedString<profile::kDrive> Drive;          // "C:", or empty
  BoundedString<profile::kDir> Dir;              // no trailing "\\"
  BoundedString<profile::kName> ArgName;         // last component before its last dot
  BoundedString<profile::kExt> ArgExt;           // from that dot on
  BoundedString<profile::kPath> ResolvedPath;    // absolute, upper case
  BoundedString<profile::kPrefix> DirPrefix;     // Drive + Dir + "\\"
  BoundedString<profile::kPrefix> DisplayDir;    // Drive + Dir, "\\" after a bare drive
  BoundedString<profile::kPattern> Pattern;      // ArgName + ArgExt
  bool HasWildcards = false;                     // "*" or "?" in Pattern
};

// Resolves argument into parts. Ends the program when the argument cannot
// be resolved, when its status cannot be taken, or when a derived text
// outgrows its capacity.
void GPC(const char* argument, PathParts& parts);

}  // namespace orlix
