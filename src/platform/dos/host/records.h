// The records of the folder cache: a host folder as the kernel has read it,
// and each of its entries with what a find record shows of it. The folder
// cache (folders.h) makes folders and lets their entries go; the folder read
// fills them; the status fills an entry's status when it is needed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host/names.h"
#include "platform/dos/kernel.h"

namespace orlix::vdos {

inline constexpr uint32_t kNoFolder = 0xFFFFFFFF;

// What a find record shows of an entry.
struct EntryInfo {
  uint8_t attrib = dos::kAttrDirectory;
  uint16_t time = 0;
  uint16_t date = (1 << 5) | 1;  // 1980-01-01
  uint64_t size = 0;
};

struct DevIno {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const DevIno&) const = default;
};

// An entry's status is taken when it is first needed: when a search hands
// it out, a lookup names it or a path goes through it. Until then only what
// the folder read tells is known: its name, whether it is a directory, and
// so whether a search's attributes admit it.
struct Entry {
  DosName dosName;
  Fcb fcb{};
  bool isDir = false;
  bool pending = false;         // status not taken yet
  bool asked = false;           // pending, and asked for in the batch under way (status.h)
  uint8_t statusError = 0;      // a DOS code when the host entry cannot be examined
  uint32_t slot = 0;            // where the batch under way keeps what it asked
  EntryInfo info;
  std::string_view hostName;    // in the folder's name store
  DevIno target;                // the folder a directory entry leads to
  uint32_t child = kNoFolder;   // its Folder, once reached
};

struct Folder {
  std::string hostPath;
  bool isRoot = false;
  bool loaded = false;
  bool onCurrentPath = false;  // on a drive's current path: its entries stay
  int readError = 0;           // a DOS code when the host folder cannot be read
  EntryInfo self;              // shown as "."
  EntryInfo parent;            // shown as ".."
  std::vector<DevIno> chain;   // the drive's root down to this folder
  std::vector<Entry> entries;  // ascending DOS names
  std::unique_ptr<char[]> hostNames;  // what the entries' host names point into
  uint32_t up = kNoFolder;     // the folder it was reached from; none for a root
  uint32_t holders = 0;        // searches under way in it
  uint64_t lastUse = 0;        // when a search or lookup last used it
  int fd = -1;                 // the host folder, open while entries wait for their status

  Folder() = default;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();
};

}  // namespace orlix::vdos
