// The virtual DOS's own state: drives, the folder cache and the kernel's
// bookkeeping. Only the files of this folder include it.
//
// Every host folder the kernel reaches is read once and kept as a Folder:
// its entries with their DOS names, sorted by those names, so that a lookup
// is a binary search and a listing of n entries costs O(n) host calls.
// Folders are reached only from their drive's root, one component at a
// time, so each knows the chain of folders above it; a directory symlink
// that leads back into that chain is shown as a file.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel.h"
#include "vdos.h"

namespace orlix::vdos {

inline constexpr uint32_t kNoFolder = 0xFFFFFFFF;
inline constexpr int kDriveCount = 26;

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

struct Entry {
  std::string dosName;
  std::string hostName;
  Fcb fcb{};
  EntryInfo info;
  bool isDir = false;
  DevIno target;                // the folder a directory entry leads to
  uint32_t child = kNoFolder;   // its Folder, once reached
  int statusError = 0;          // a DOS code when the host entry cannot be examined
};

struct Folder {
  std::string hostPath;
  bool isRoot = false;
  bool loaded = false;
  int readError = 0;           // a DOS code when the host folder cannot be read
  EntryInfo self;              // shown as "."
  EntryInfo parent;            // shown as ".."
  std::vector<DevIno> chain;   // the drive's root down to this folder
  std::vector<Entry> entries;  // ascending DOS names
};

struct Drive {
  bool mapped = false;
  std::string hostRoot;
  uint32_t root = kNoFolder;
  std::vector<uint32_t> cwd;  // the folders from the root down to the current one
  int cwdError = 0;           // set when the host's directory cannot be named in DOS
};

struct State {
  bool ready = false;
  Drive drives[kDriveCount];
  uint8_t current = 2;  // C:
  std::vector<std::unique_ptr<Folder>> folders;
  uint64_t folderReads = 0;
  dos::FindRecord* transfer = nullptr;
  std::string tail = "\r";
  std::set<int> handles;  // host descriptors opened through Open
  std::string setupError;  // the first set-up mistake found, empty when none
};

// The state, made ready (drives and current directories read) on first use.
State& Kernel();

// The folder with its entries read.
Folder& LoadedFolder(uint32_t id);

// The folder an entry of a loaded folder leads to (a directory entry).
uint32_t ChildFolder(uint32_t parent, size_t entry);

// The entry of a loaded folder whose DOS name has this 8 + 3 form, or -1.
long FindEntry(const Folder& folder, const Fcb& name);

// A host folder's path joined with one of its host names.
std::string JoinHost(const std::string& folder, const std::string& name);

// A path resolved up to its last component: the folder that holds it, read
// and readable, and the component as typed.
struct Located {
  uint32_t folder = kNoFolder;
  std::string last;
};
// 0, or kErrPathNotFound (an invalid drive included, as DOS's path services
// report it) or kErrAccessDenied.
int Locate(const char* path, Located& out);

// The text of a pattern's FCB form as a DOS name: "NAME.EXT", blanks trimmed.
std::string FcbName(const Fcb& fcb);

}  // namespace orlix::vdos
