// The drive table of the virtual DOS: which letters are mapped to which
// host folders, and each drive's current directory. It is made on the
// kernel's first call (EnsureKernelReady) and kept until Reset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orlix::vdos {

inline constexpr int kDriveCount = 26;

struct Drive {
  bool mapped = false;
  std::string hostRoot;
  uint32_t root = 0;          // its root's folder id, once mapped
  std::vector<uint32_t> cwd;  // the folders from the root down to the current one
  int cwdError = 0;           // set when the host's directory cannot be named in DOS
};

// Every kernel call makes the kernel ready first: the drives mapped and the
// current directories read.
extern bool gKernelReady;
void MakeKernelReady();
inline void EnsureKernelReady() {
  if (!gKernelReady) MakeKernelReady();
}

// The drive of a letter (0 for A:); one not mapped has mapped false.
const Drive& DriveAt(uint8_t letter);

// The current drive's letter.
uint8_t CurrentLetter();

// Forgets the drive table and the set-up mistakes found.
void ResetDrives();

}  // namespace orlix::vdos
