// The one mapping of a host call's errno to a DOS error code.
#pragma once

#include <errno.h>

#include "platform/dos/kernel.h"

namespace orlix::vdos {

// What was asked for: a file to open, or a folder to read (a lookup's or a
// search's). A name that does not exist is "file not found" for a file and
// "path not found" for a folder; only an open tells "too many open files",
// as DOS's search opens no handle; every other failure is "access denied".
enum class Asked { kFile, kFolder };

inline int DosErrorOf(int hostErrno, Asked asked) {
  switch (hostErrno) {
    case ENOENT: return asked == Asked::kFile ? dos::kErrFileNotFound : dos::kErrPathNotFound;
    case ENOTDIR: return dos::kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      if (asked == Asked::kFile) return dos::kErrTooManyOpenFiles;
      return dos::kErrAccessDenied;
    default: return dos::kErrAccessDenied;
  }
}

}  // namespace orlix::vdos
