// The DOS build's profile: capacities and the shape of its search record.
//
// Both DOS programs (orlix over the virtual DOS, orlix.com over int 21h)
// compile the core against this header. Capacities are in bytes, the
// terminating NUL included, as the listing's buffers are sized.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/common/pathsplit.h"

namespace orlix::profile {

// Path texts: ResolvedPath, the RelPath buffer, an entry's full path.
inline constexpr size_t kPath = 80;
// The parts fnsplit gives, each cut to its capacity less one.
inline constexpr size_t kDrive = 3;
inline constexpr size_t kDir = 66;
inline constexpr size_t kName = 9;
inline constexpr size_t kExt = 5;
inline constexpr pathsplit::Limits kSplitLimits{kPath, kDrive - 1, kDir - 1, kName - 1,
                                                kExt - 1};
// Drive + Dir + "\\", and the header's form of the directory.
inline constexpr size_t kPrefix = 70;
inline constexpr size_t kPattern = 14;
// BaseName and Extension of the entry being displayed.
inline constexpr size_t kBaseName = 9;
inline constexpr size_t kExtension = 5;
// The scan path of the subdirectory search.
inline constexpr size_t kScanPath = 256;
// The four argument areas of each template level and the output line.
inline constexpr size_t kWorkArea = 256;
// How deep function calls may nest in a template. Each level holds four work
// areas in its frame; the bound keeps the deepest template, on top of the
// deepest descent, inside the stack that orlix.com's data segment leaves
// (measured in DOSBox by the stack-reporting build, tests/dos).
inline constexpr int kNestingBound = 8;
// Entries in the table of error texts.
inline constexpr int kErrorTableSize = 48;
// Most path arguments main collects, and the template file's buffer.
inline constexpr size_t kPathArguments = 256;
inline constexpr size_t kTemplateFile = 2048;

// A search record as DOS's find-first and find-next services fill it: the
// first 43 bytes are the record DOS places in the transfer area.
struct FindRecord {
  uint8_t reserved[21];  // the kernel's own search state
  uint8_t attrib;
  uint16_t time;  // DOS time: hours << 11 | minutes << 5 | seconds / 2
  uint16_t date;  // DOS date: (year - 1980) << 9 | month << 5 | day
  uint32_t size;
  char name[13];  // 8.3 name, NUL-terminated
  // Beyond DOS's record: the high half of a size of 4 GiB or more, which the
  // virtual DOS carries in full. Real DOS leaves it 0.
  uint32_t sizeHigh;
} __attribute__((packed));

static_assert(offsetof(FindRecord, name) == 30, "the record DOS fills");
static_assert(sizeof(FindRecord) == 47, "43 bytes of DOS record and the high size");

}  // namespace orlix::profile
