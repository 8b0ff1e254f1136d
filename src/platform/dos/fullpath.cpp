// _fullpath for the DOS build.
//
// The resolution is this runtime's own (resolve.cpp): the drive comes from
// the argument or is the current one, and a relative path gets the drive's
// current directory, as DOS reports it, in front.
#include "platform/dos/errors.h"
#include "platform/dos/fullpath.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The kernel part: which drive, and that drive's current directory. The
// directory is read for absolute paths too, so a path on a drive that does
// not exist fails here with the drive's error, not later as a missing file.
bool FullPath(char* out, size_t cap, const char* path) {
  char drive;
  const char* rest = path;
  if (IsLetter(path[0]) && path[1] == ':') {
    drive = path[0];
    rest = path + 2;
  } else {
    drive = static_cast<char>('A' + dos::GetCurrentDrive());
  }
  const char upper = (drive >= 'a' && drive <= 'z') ? static_cast<char>(drive - 'a' + 'A') : drive;
  char currentDir[64];
  const int rc = dos::GetCurrentDirectory(static_cast<uint8_t>(upper - 'A' + 1), currentDir);
  currentDir[63] = '\0';
  switch (ResolvePath(drive, rc == 0 ? currentDir : nullptr, rest, out, cap)) {
    case Resolution::Ok:
      return true;
    case Resolution::InvalidDrive:
      SetDosError(rc);
      return false;
    case Resolution::AboveRoot:
      SetErrorNumber(kEINVAL);
      return false;
    case Resolution::TooLong:
      SetErrorNumber(kENAMETOOLONG);
      return false;
  }
  return false;
}

}  // namespace orlix::rt
