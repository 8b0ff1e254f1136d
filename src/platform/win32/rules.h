// The Windows runtime's pure rules: no system header, no system call.
//
// Everything here is a plain function of its arguments, so the rules are
// tested on the host without wine: the error numbers and the mapping of
// Win32 error codes onto them, the search record's attribute rule, the
// conversion of a FILETIME count, the name of a directory search, the
// rules by which the status call and a descent use the entry that a search
// has just handed out, and how a pattern whose base is a device name stays
// a pattern. The runtime (errors.cpp) checks with static_assert that the
// Win32 codes below are the platform's own.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "platform/common/attributes.h"
#include "platform/common/pathsplit.h"
#include "platform/common/timetypes.h"

namespace orlix::win32 {

// ---- Error numbers ---------------------------------------------------------

// The build's error numbers that the runtime sets, in the numbering of the
// platform's C runtime.
inline constexpr int kENOENT = 2;
inline constexpr int kEBADF = 9;
inline constexpr int kENOMEM = 12;
inline constexpr int kEACCES = 13;
inline constexpr int kEEXIST = 17;
inline constexpr int kENODEV = 19;
inline constexpr int kENOTDIR = 20;
inline constexpr int kEINVAL = 22;
inline constexpr int kEMFILE = 24;
inline constexpr int kENOSPC = 28;
inline constexpr int kEPIPE = 32;
inline constexpr int kERANGE = 34;
inline constexpr int kENAMETOOLONG = 38;
inline constexpr int kENOTEMPTY = 41;

// The Win32 error codes that the mapping tells apart.
namespace code {
inline constexpr uint32_t kFileNotFound = 2;
inline constexpr uint32_t kPathNotFound = 3;
inline constexpr uint32_t kTooManyOpenFiles = 4;
inline constexpr uint32_t kAccessDenied = 5;
inline constexpr uint32_t kInvalidHandle = 6;
inline constexpr uint32_t kNotEnoughMemory = 8;
inline constexpr uint32_t kOutOfMemory = 14;
inline constexpr uint32_t kInvalidDrive = 15;
inline constexpr uint32_t kNoMoreFiles = 18;
inline constexpr uint32_t kNotReady = 21;
inline constexpr uint32_t kSharingViolation = 32;
inline constexpr uint32_t kLockViolation = 33;
inline constexpr uint32_t kBadNetPath = 53;
inline constexpr uint32_t kBadNetName = 67;
inline constexpr uint32_t kFileExists = 80;
inline constexpr uint32_t kInvalidParameter = 87;
inline constexpr uint32_t kBufferOverflow = 111;
inline constexpr uint32_t kBrokenPipe = 109;
inline constexpr uint32_t kDiskFull = 112;
inline constexpr uint32_t kInsufficientBuffer = 122;
inline constexpr uint32_t kInvalidName = 123;
inline constexpr uint32_t kDirNotEmpty = 145;
inline constexpr uint32_t kBadPathName = 161;
inline constexpr uint32_t kAlreadyExists = 183;
inline constexpr uint32_t kNoData = 232;  // a write to a pipe whose reader has gone
inline constexpr uint32_t kPipeNotConnected = 233;
inline constexpr uint32_t kFilenameExcedRange = 206;
inline constexpr uint32_t kInvalidDirectoryName = 267;
}  // namespace code

// The one mapping of a GetLastError code onto the build's error numbers.
// Every kind of "not there" is 2, so a missing file, a missing folder, a
// name that cannot exist (a search below a file, a wildcard in a folder's
// name) and an exhausted search read alike; a code the table does not know
// is an invalid argument rather than 0, so that a report always carries a
// text. A failure that left no code at all (0) is "not there" too.
constexpr int ErrnoFromWin32(uint32_t error) {
  switch (error) {
    case code::kFileNotFound:
    case code::kPathNotFound:
    case code::kNoMoreFiles:
    case code::kBadNetPath:
    case code::kBadNetName:
    case code::kBadPathName:
    case code::kInvalidName:
    case 0:
      return kENOENT;
    case code::kAccessDenied:
    case code::kSharingViolation:
    case code::kLockViolation:
      return kEACCES;
    case code::kInvalidDrive:
    case code::kNotReady:
      return kENODEV;
    case code::kFilenameExcedRange:
      return kENAMETOOLONG;
    case code::kInvalidParameter:
      return kEINVAL;
    case code::kInvalidDirectoryName:
      return kENOTDIR;
    case code::kBufferOverflow:
    case code::kInsufficientBuffer:
      return kERANGE;
    case code::kTooManyOpenFiles:
      return kEMFILE;
    case code::kInvalidHandle:
      return kEBADF;
    case code::kNotEnoughMemory:
    case code::kOutOfMemory:
      return kENOMEM;
    case code::kFileExists:
    case code::kAlreadyExists:
      return kEEXIST;
    case code::kDiskFull:
      return kENOSPC;
    case code::kBrokenPipe:
    case code::kNoData:
    case code::kPipeNotConnected:
      return kEPIPE;
    case code::kDirNotEmpty:
      return kENOTEMPTY;
    default:
      return kEINVAL;
  }
}

// ---- Search records ----------------------------------------------------------

// The attributes the search's mask speaks for (DOS and Win32 share the bits).
inline constexpr uint32_t kHidden = attributes::kHidden;
inline constexpr uint32_t kSystem = attributes::kSystem;
inline constexpr uint32_t kDirectory = attributes::kDirectory;

// The runtime's rule for a found entry: one that carries the hidden, system
// or directory attribute is dropped only when the mask admits none of the
// ones it carries. Ordinary entries are always kept.
constexpr bool KeepFound(uint32_t attributes, unsigned mask) {
  const uint32_t special = attributes & (kHidden | kSystem | kDirectory);
  return special == 0 || (special & mask) != 0;
}

// A FILETIME count (100 ns ticks since 1601-01-01 UTC) as seconds since
// 1970, rounded towards the past so that a time before 1970 stays in its
// own second.
constexpr Time TimeFromFileTime(uint64_t ticks) {
  constexpr int64_t kTicksPerSecond = 10000000;
  constexpr int64_t kEpochSeconds = 11644473600;  // 1601 to 1970
  const int64_t seconds = static_cast<int64_t>(ticks / kTicksPerSecond);
  return seconds - kEpochSeconds;
}

// What a directory stream on path searches: path + "\*.*", or path + "*.*"
// when the path is empty or already ends in a drive designator or a
// separator. Writes into out (cap bytes, NUL included); false when it does
// not fit, and then out is left empty.
inline bool DirSearchName(std::string_view path, char* out, size_t cap) {
  const std::string_view tail = pathsplit::AllEntriesAfter(path);
  if (cap == 0) return false;
  out[0] = '\0';
  if (path.size() + tail.size() + 1 > cap) return false;
  size_t n = 0;
  for (const char c : path) out[n++] = c;
  for (const char c : tail) out[n++] = c;
  out[n] = '\0';
  return true;
}

// ---- Long paths and the entry a search handed out -----------------------------

// The length of a leading "\\?\" (the prefix that hands a path to the file
// system unparsed), else 0. Its "?" is no wildcard, and the drive that
// follows it has no current directory: "\\?\X:" is that drive's root.
constexpr size_t LongPrefixLength(std::string_view path) {
  return path.substr(0, 4) == "\\\\?\\" ? 4 : 0;
}

using pathsplit::IsDotName;

// True for a name that no path can find again through the ANSI services: a
// "?" stands for a character the code page cannot hold, and the path rules
// strip a trailing dot or blank.
constexpr bool SurelyUnsearchable(std::string_view name) {
  return !IsDotName(name) && !name.empty() &&
         (name.find('?') != std::string_view::npos || name.back() == '.' ||
          name.back() == ' ');
}

// Where a descent path names an entry: the start of the component equal to
// name that is the path's last component, or the one before a last
// component that holds a wildcard (the folder of a pattern); npos when
// neither is. A component starts at the
// beginning, after a separator, or after a drive designator.
constexpr size_t DescentComponent(std::string_view path, std::string_view name) {
  const auto startsComponent = [&](size_t at) {
    return at == 0 || pathsplit::IsSeparator(path[at - 1]) || (at == 2 && path[1] == ':');
  };
  const size_t last = pathsplit::LastComponentStart(path);
  if (name.empty()) return std::string_view::npos;
  if (path.size() - last == name.size() && path.substr(last) == name && startsComponent(last))
    return last;
  if (last == 0 || !pathsplit::IsSeparator(path[last - 1]) || last - 1 < name.size() ||
      !pathsplit::HasWildcard(path.substr(last)))
    return std::string_view::npos;
  const size_t before = last - 1 - name.size();
  if (path.substr(before, name.size()) == name && startsComponent(before)) return before;
  return std::string_view::npos;
}

// Three parts one after the other in out (cap bytes, NUL included); false
// when they do not fit, and then out is empty.
inline bool JoinInto(std::string_view a, std::string_view b, std::string_view c, char* out,
                     size_t cap) {
  if (cap == 0) return false;
  out[0] = '\0';
  if (a.size() + b.size() + c.size() + 1 > cap) return false;
  size_t n = 0;
  for (const std::string_view part : {a, b, c})
    for (const char ch : part) out[n++] = ch;
  out[n] = '\0';
  return true;
}

// The text a descent resolves: the directory part dir of the search that
// handed the folder out, the folder's name as it is to be searched for,
// and the rest of the descent path after the folder's component (empty, or
// a separator and a pattern). Written into out (cap bytes, NUL included);
// false when it does not fit, and then out is empty.
inline bool DescentText(std::string_view dir, std::string_view name, std::string_view rest,
                        char* out, size_t cap) {
  return JoinInto(dir, name, rest, out, cap);
}

// ---- Patterns whose base is a device name -------------------------------------

// True when a resolution of path lost its pattern: path's last component
// holds a wildcard and resolved's holds none. The system's path rules do
// this to a last component whose base is a device name: "X:\DIR\CON.*"
// resolves to "\\.\CON", and a search of it finds the device, where a
// pattern matches the folder's entries.
constexpr bool PatternLost(std::string_view path, std::string_view resolved) {
  const auto last = [](std::string_view text) {
    return text.substr(pathsplit::LastComponentStart(text));
  };
  return pathsplit::HasWildcard(last(path)) && !pathsplit::HasWildcard(last(resolved));
}

// A pattern as the path rules leave any last component: its trailing dots
// and blanks dropped ("CON.*." is "CON.*").
constexpr std::string_view PatternAsResolved(std::string_view pattern) {
  size_t n = pattern.size();
  while (n > 0 && (pattern[n - 1] == '.' || pattern[n - 1] == ' ')) --n;
  return pattern.substr(0, n);
}

// A resolved folder dir and a pattern in it: a separator between them
// unless dir ends in one. Written into out (cap bytes, NUL included); false
// when it does not fit, and then out is empty.
inline bool FolderAndPattern(std::string_view dir, std::string_view pattern, char* out,
                             size_t cap) {
  const std::string_view separator =
      !dir.empty() && pathsplit::IsSeparator(dir.back()) ? "" : "\\";
  return JoinInto(dir, separator, pattern, out, cap);
}

// The "\\?\" form of a resolved path, which the system's path rules take as
// it stands, device names and all: "\\?\X:\..." for "X:\...", and
// "\\?\UNC\server\..." for "\\server\...". Written into out (cap bytes, NUL
// included); false for any other path (one with a prefix already, or not
// resolved) and when it does not fit, and then out is empty.
inline bool LongForm(std::string_view path, char* out, size_t cap) {
  if (cap == 0) return false;
  out[0] = '\0';
  std::string_view prefix, rest;
  if (path.size() >= 3 && path[1] == ':' && pathsplit::IsSeparator(path[2])) {
    prefix = "\\\\?\\";
    rest = path;
  } else if (path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' &&
             path[2] != '.' && !pathsplit::IsSeparator(path[2])) {
    prefix = "\\\\?\\UNC\\";
    rest = path.substr(2);
  } else {
    return false;
  }
  return JoinInto(prefix, rest, {}, out, cap);
}

}  // namespace orlix::win32
