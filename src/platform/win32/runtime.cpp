// orlix32's runtime, part one: the error number and its texts, the standard
// streams, the template file, and local time.
//
// Ordinary hosted C++ over KERNEL32. Only platform/win32 includes
// <windows.h>; the core sees these services through services.h alone.
#include <windows.h>

#include <string.h>

#include "services.h"
#include "win32/rules.h"
#include "win32/runtime.h"
#include "win32/zonechoice.h"
#include "common/textout.h"
#include "common/timefmt.h"
#include "common/zone.h"

namespace orlix::rt {
namespace {

// The platform's own codes must be the ones the pure mapping names.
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

int g_errno = 0;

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
static_assert(sizeof kErrorTexts / sizeof kErrorTexts[0] == profile::kErrorTableSize);

// Hands a block to the standard handle; 1 is output, 2 is error. Large
// blocks go out in pieces, since a console write may take fewer bytes than
// it was given.
void RawWrite(int handle, const char* bytes, size_t count) {
  const HANDLE h = GetStdHandle(handle == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return;
  while (count > 0) {
    DWORD done = 0;
    if (!WriteFile(h, bytes, static_cast<DWORD>(count), &done, nullptr) || done == 0) return;
    bytes += done;
    count -= done;
  }
}

// Standard output in blocks of 64 KiB: the text between line feeds is
// copied whole, each line feed goes out as CR LF, and the system is called
// once a block, not once a line.
class BlockOutput {
 public:
  void Write(std::string_view text) {
    while (!text.empty()) {
      const void* lf = memchr(text.data(), '\n', text.size());
      const size_t run = lf ? static_cast<const char*>(lf) - text.data() : text.size();
      Put(text.data(), run);
      if (lf == nullptr) return;
      Put("\r\n", 2);
      text.remove_prefix(run + 1);
    }
  }
  void Flush() {
    if (used_ != 0) RawWrite(1, buf_, used_);
    used_ = 0;
  }

 private:
  void Put(const char* bytes, size_t count) {
    while (count > 0) {
      if (used_ == sizeof buf_) Flush();
      const size_t n = count < sizeof buf_ - used_ ? count : sizeof buf_ - used_;
      memcpy(buf_ + used_, bytes, n);
      used_ += n;
      bytes += n;
      count -= n;
    }
  }

  size_t used_ = 0;
  char buf_[64 * 1024];
};

BlockOutput g_out;
TextOutput g_err(RawWrite, 2);

// The zone, set up once by the start-up before the program runs.
zone::Zone g_zone{};

}  // namespace

void SetErrorFromWin32(unsigned long error) { g_errno = win32::ErrnoFromWin32(error); }

int ErrorNumber() { return g_errno; }
void SetErrorNumber(int number) { g_errno = number; }

std::string_view ErrorText(int number) {
  if (number < 0 || number >= profile::kErrorTableSize) return {};
  return kErrorTexts[number];
}

void WriteOut(std::string_view text) { g_out.Write(text); }

// Standard error is not buffered beyond the call: a report stands on its
// own, after every line listed before it.
void WriteErr(std::string_view text) {
  g_out.Flush();
  g_err.Write(text);
  g_err.Flush();
}

void FlushStreams() {
  g_out.Flush();
  g_err.Flush();
}

[[noreturn]] void Exit(int status) {
  FlushStreams();
  ExitProcess(static_cast<UINT>(status));
}

// ---- The template file -------------------------------------------------------

bool TextFile::Open(const char* path) {
  Close();
  const HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<uintptr_t>(h);
  open_ = true;
  eof_ = failed_ = false;
  pos_ = len_ = 0;
  return true;
}

bool TextFile::Fill() {
  if (!open_) return false;
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buf_, sizeof buf_, &got, nullptr)) {
    SetErrorFromWin32(GetLastError());
    failed_ = true;
    return false;
  }
  pos_ = 0;
  len_ = got;
  return got != 0;
}

void TextFile::Close() {
  if (open_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  open_ = false;
  handle_ = 0;
}

// ---- Time --------------------------------------------------------------------------

void SetUpZone(const char* tz, long biasMinutes, bool daylightInEffect) {
  g_zone = win32::ChooseZone(tz, biasMinutes, daylightInEffect);
}

Tm LocalTime(Time t) { return zone::ToLocal(t, g_zone); }

size_t StrFTime(char* out, size_t max, const char* format, const Tm& time) {
  return timefmt::Format(out, max, format, time, timefmt::XForm::Win32, g_zone);
}

}  // namespace orlix::rt
