// The Windows build's profile: capacities and the shape of its search record.
//
// Capacities are in bytes, the terminating NUL included. The template areas
// and the output line are larger than the DOS build's because a path alone
// reaches 259 characters here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/common/pathsplit.h"

namespace orlix::profile {

inline constexpr size_t kPath = 260;
inline constexpr size_t kDrive = 3;
inline constexpr size_t kDir = 256;
inline constexpr size_t kName = 256;
inline constexpr size_t kExt = 256;
// The parts fnsplit gives, each cut to its capacity less one.
inline constexpr pathsplit::Limits kSplitLimits{kPath, kDrive - 1, kDir - 1, kName - 1,
                                                kExt - 1};
inline constexpr size_t kPrefix = 260;
inline constexpr size_t kPattern = 512;
inline constexpr size_t kBaseName = 256;
inline constexpr size_t kExtension = 256;
inline constexpr size_t kScanPath = 256;
inline constexpr size_t kWorkArea = 4096;
// How deep function calls may nest in a template. Each level holds four
// 4096-byte areas in its frame; the bound keeps the deepest template, on top
// of the deepest descent, inside the stack that orlix32 reserves (measured
// under wine by the stack-reporting build, tests/win32).
inline constexpr int kNestingBound = 64;
inline constexpr int kErrorTableSize = 49;
inline constexpr size_t kPathArguments = 256;
inline constexpr size_t kTemplateFile = 2048;

// A search in progress: the find handle and the platform's find data, kept
// opaque here so that no system header reaches the core, the attribute
// mask of a wildcard search, and the directory part of the search's text
// (up to its last separator or drive designator), which names the entries
// it hands out. The Windows runtime checks that its WIN32_FIND_DATAA fits;
// whether the search holds a handle is its owner's state.
struct FindRecord {
  void* handle;
  alignas(8) unsigned char data[320];
  unsigned attribMask;
  unsigned dirLength;
  char dir[kPath + 4];
};

}  // namespace orlix::profile
