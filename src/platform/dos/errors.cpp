// The error number, its table of texts, and the mapping from DOS error codes.
//
// The numbering follows the C library's conventional values (2 for a name
// that is not there, 13 for access denied, 24 for too many open files), so a
// report reads the same as on other systems; the texts are this runtime's
// own. Entries without a meaning here stay empty.
#include "platform/dos/errors.h"

#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

int gErrorNumber = 0;

constexpr std::string_view kErrorTexts[] = {
    "No error",                           // 0
    "Operation not permitted",            // 1
    "No such file or directory",          // 2
    "No such process",                    // 3
    "Interrupted call",                   // 4
    "Input or output error",              // 5
    "No such device or address",          // 6
    "Argument list too long",             // 7
    "Not an executable format",           // 8
    "Bad file handle",                    // 9
    "No child process",                   // 10
    "Resource temporarily unavailable",   // 11
    "Not enough memory",                  // 12
    "Permission denied",                  // 13
    "Bad address",                        // 14
    "Block device required",              // 15
    "Resource busy",                      // 16
    "File exists",                        // 17
    "Cross-device link",                  // 18
    "No such drive",                      // 19
    "Not a directory",                    // 20
    "Is a directory",                     // 21
    "Invalid argument",                   // 22
    "Too many open files in the system",  // 23
    "Too many open files",                // 24
    "Not a terminal",                     // 25
    "Text file busy",                     // 26
    "File too large",                     // 27
    "No space left on the drive",         // 28
    "Illegal seek",                       // 29
    "Read-only drive",                    // 30
    "Too many links",                     // 31
    "Broken pipe",                        // 32
    "Argument out of domain",             // 33
    "Result out of range",                // 34
    "Deadlock avoided",                   // 35
    "File name too long",                 // 36
    "No locks available",                 // 37
    "Function not implemented",           // 38
    "Directory not empty",                // 39
    "Too many levels of links",           // 40
    "",                                   // 41
    "No message of that type",            // 42
    "Identifier removed",                 // 43
    "",                                   // 44
    "",                                   // 45
    "",                                   // 46
    "",                                   // 47
};
static_assert(sizeof kErrorTexts / sizeof kErrorTexts[0] == profile::kErrorTableSize);

}  // namespace

int ErrorNumber() { return gErrorNumber; }

void SetErrorNumber(int number) { gErrorNumber = number; }

std::string_view ErrorText(int number) {
  if (number <= 0 || number >= profile::kErrorTableSize) return {};
  return kErrorTexts[number];
}

// Not found in any form (no file, no path, a search with nothing left) is
// one error number, as the listing reports them alike; a code without a
// closer match is an input/output error.
int MapDosError(int dosCode) {
  switch (dosCode) {
    case dos::kErrFileNotFound:
    case dos::kErrPathNotFound:
    case dos::kErrNoMoreFiles:
      return kENOENT;
    case dos::kErrInvalidFunction:
    case dos::kErrInvalidAccess:
    case dos::kErrInvalidData:
      return kEINVAL;
    case dos::kErrTooManyOpenFiles:
      return kEMFILE;
    case dos::kErrAccessDenied:
      return kEACCES;
    case dos::kErrInvalidHandle:
      return kEBADF;
    case dos::kErrArenaTrashed:
    case dos::kErrNotEnoughMemory:
      return kENOMEM;
    case dos::kErrInvalidDrive:
      return kENODEV;
    case dos::kErrCurrentDirectory:
      return kEBUSY;
    case dos::kErrNotSameDevice:
      return kEXDEV;
    case dos::kErrWriteProtect:
      return kEROFS;
    case dos::kErrFileExists:
      return kEEXIST;
    default:
      return kEIO;
  }
}

void SetDosError(int dosCode) { gErrorNumber = MapDosError(dosCode); }

}  // namespace orlix::rt
