// The attribute bits of a directory entry, which DOS's search record and
// Win32's find data share, and the one test of the directory bit.
#pragma once

#include <stdint.h>

namespace orlix::attributes {

inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolume = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;

// True when an entry's attributes mark a directory.
constexpr bool IsDirectory(uint32_t attributes) { return (attributes & kDirectory) != 0; }

}  // namespace orlix::attributes
