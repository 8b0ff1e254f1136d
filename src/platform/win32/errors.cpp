// The error number of orlix32, its table of texts, and the Win32 codes
// that the mapping (rules.h) tells apart, checked against the platform's
// own.
//
// Ordinary hosted C++ over KERNEL32. The numbering is the platform's C
// runtime's; the texts are this runtime's own.
#include <windows.h>

#include "platform/services.h"
#include "platform/win32/rules.h"
#include "platform/win32/runtime.h"

namespace orlix::rt {
namespace {

static_assert(win32::code::kFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(win32::code::kPathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(win32::code::kTooManyOpenFiles == ERROR_TOO_MANY_OPEN_FILES);
static_assert(win32::code::kAccessDenied == ERROR_ACCESS_DENIED);
static_assert(win32::code::kInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(win32::code::kNotEnoughMemory == ERROR_NOT_ENOUGH_MEMORY);
static_assert(win32::code::kOutOfMemory == ERROR_OUTOFMEMORY);
static_assert(win32::code::kInvalidDrive == ERROR_INVALID_DRIVE);
static_assert(win32::code::kNoMoreFiles == ERROR_NO_MORE_FILES);
static_assert(win32::code::kNotReady == ERROR_NOT_READY);
static_assert(win32::code::kSharingViolation == ERROR_SHARING_VIOLATION);
static_assert(win32::code::kLockViolation == ERROR_LOCK_VIOLATION);
static_assert(win32::code::kBadNetPath == ERROR_BAD_NETPATH);
static_assert(win32::code::kBadNetName == ERROR_BAD_NET_NAME);
static_assert(win32::code::kFileExists == ERROR_FILE_EXISTS);
static_assert(win32::code::kInvalidParameter == ERROR_INVALID_PARAMETER);
static_assert(win32::code::kBufferOverflow == ERROR_BUFFER_OVERFLOW);
static_assert(win32::code::kDiskFull == ERROR_DISK_FULL);
static_assert(win32::code::kBrokenPipe == ERROR_BROKEN_PIPE);
static_assert(win32::code::kNoData == ERROR_NO_DATA);
static_assert(win32::code::kPipeNotConnected == ERROR_PIPE_NOT_CONNECTED);
static_assert(win32::code::kInsufficientBuffer == ERROR_INSUFFICIENT_BUFFER);
static_assert(win32::code::kInvalidName == ERROR_INVALID_NAME);
static_assert(win32::code::kBadPathName == ERROR_BAD_PATHNAME);
static_assert(win32::code::kAlreadyExists == ERROR_ALREADY_EXISTS);
static_assert(win32::code::kFilenameExcedRange == ERROR_FILENAME_EXCED_RANGE);
static_assert(win32::code::kInvalidDirectoryName == ERROR_DIRECTORY);
static_assert(win32::code::kDirNotEmpty == ERROR_DIR_NOT_EMPTY);
static_assert(win32::kHidden == FILE_ATTRIBUTE_HIDDEN);
static_assert(win32::kSystem == FILE_ATTRIBUTE_SYSTEM);
static_assert(win32::kDirectory == FILE_ATTRIBUTE_DIRECTORY);

// One number for the whole process, not one per thread; the latest store wins.
int gErrorNumber = 0;

// The texts of the error numbers 0 to 48. A number that names no error in
// this numbering keeps an empty text, so a report of one ends right after
// ": ".
constexpr std::string_view kErrorTexts[] = {
    "No error",                          // 0
    "Operation not permitted",           // 1
    "No such file or directory",         // 2
    "No such process",                   // 3
    "Interrupted function call",         // 4
    "Input/output error",                // 5
    "No such device or address",         // 6
    "Argument list too long",            // 7
    "Exec format error",                 // 8
    "Bad file descriptor",               // 9
    "No child processes",                // 10
    "Resource temporarily unavailable",  // 11
    "Not enough memory",                 // 12
    "Permission denied",                 // 13
    "Bad address",                       // 14
    "",                                  // 15
    "Device or resource busy",           // 16
    "File exists",                       // 17
    "Improper link",                     // 18
    "No such device",                    // 19
    "Not a directory",                   // 20
    "Is a directory",                    // 21
    "Invalid argument",                  // 22
    "Too many open files in system",     // 23
    "Too many open files",               // 24
    "Inappropriate I/O control operation",  // 25
    "",                                  // 26
    "File too large",                    // 27
    "No space left on device",           // 28
    "Invalid seek",                      // 29
    "Read-only file system",             // 30
    "Too many links",                    // 31
    "Broken pipe",                       // 32
    "Domain error",                      // 33
    "Result too large",                  // 34
    "",                                  // 35
    "Resource deadlock avoided",         // 36
    "",                                  // 37
    "Filename too long",                 // 38
    "No locks available",                // 39
    "Function not implemented",          // 40
    "Directory not empty",               // 41
    "Illegal byte sequence",             // 42
    "",                                  // 43
    "",                                  // 44
    "",                                  // 45
    "",                                  // 46
    "",                                  // 47
    "",                                  // 48
};
// ErrorText checks its index against the profile's constant, not the array, so a shorter table
// would be read past its end. The table has 49 entries, 0 to 48; adding one means changing the
// constant too.
static_assert(sizeof kErrorTexts / sizeof kErrorTexts[0] == profile::kErrorTableSize);

}  // namespace

void SetErrorFromWin32(unsigned long error) { gErrorNumber = win32::ErrnoFromWin32(error); }

int ErrorNumber() { return gErrorNumber; }
// Stores any value unchecked; one outside the table is caught later by ErrorText.
void SetErrorNumber(int number) { gErrorNumber = number; }

// The view points at string literals, so it stays valid for the whole run.
std::string_view ErrorText(int number) {
  // 48 is the last index let through; 49 or -1 gives an empty view, which looks the same as a
  // number with no text, such as 15.
  if (number < 0 || number >= profile::kErrorTableSize) return {};
  return kErrorTexts[number];
}

}  // namespace orlix::rt
