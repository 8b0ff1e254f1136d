// The virtual DOS's own state: drives, the folder cache and the kernel's
// bookkeeping. Only the files of this folder include it.
//
// Every host folder the kernel reaches is a Folder. Its entries, with their
// DOS names, sorted by those names, are read when a search or a lookup
// needs them (one readdir pass and one status call per entry), so that a
// lookup is a binary search. They are kept while a search holds the folder
// (a search under way), while the folder is on a drive's current path, and
// for a few folders most recently used; every other folder's entries are
// released, so that memory follows the folders in use, not the total
// listed. Folders are reached only from their drive's root, one component at
// a time, so each knows the chain of folders above it; a directory symlink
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

#include "platform/common/pathsplit.h"
#include "platform/common/zone.h"
#include "platform/dos/host/vdos.h"
#include "platform/dos/kernel.h"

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

// A DOS name held in place: at most 12 characters, the rest of the array
// zero, so that comparing the arrays compares the names as strings do.
struct DosName {
  static constexpr size_t kMax = 12;
  char text[kMax + 1] = {};
  uint8_t length = 0;

  void Assign(std::string_view name) {
    length = static_cast<uint8_t>(name.size() < kMax ? name.size() : kMax);
    for (size_t i = 0; i < length; ++i) text[i] = name[i];
  }
  size_t size() const { return length; }
  const char* c_str() const { return text; }
  operator std::string_view() const { return {text, length}; }
  bool operator==(std::string_view other) const { return std::string_view(*this) == other; }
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
  uint8_t statusError = 0;      // a DOS code when the host entry cannot be examined
  EntryInfo info;
  std::string_view hostName;    // in the folder's name store
  DevIno target;                // the folder a directory entry leads to
  uint32_t child = kNoFolder;   // its Folder, once reached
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
  std::unique_ptr<char[]> hostNames;  // what the entries' host names point into
  uint32_t up = kNoFolder;     // the folder it was reached from; none for a root
  uint32_t holds = 0;          // searches under way in it
  uint64_t lastUse = 0;        // when a search or lookup last used it
  int fd = -1;                 // the host folder, open while entries wait for their status

  Folder() = default;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();
};

// A search under way: its folder and the tag its record carries.
struct LiveSearch {
  uint32_t folder;
  uint8_t tag;
};

// The days DosStamp last worked out: the local standard day with whether
// it is in daylight time before and from 02:00, and the local day shown with
// its date.
struct StampCache {
  int64_t standardDay = -1;
  bool daylightEarly = false;
  bool daylightLate = false;
  int64_t shownDay = -1;
  int year = 0;
  int month = 0;
  int mday = 0;
};

// A directory part resolved before: drive, whether it began at the root,
// its text as typed, and the folder it named.
struct Resolved {
  uint8_t letter = 0;
  bool absolute = false;
  std::string dirs;
  uint32_t folder = kNoFolder;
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
  std::vector<uint32_t> loaded;       // the folders whose entries are in memory
  std::vector<LiveSearch> searches;   // oldest first
  uint8_t nextTag = 0;
  uint64_t clock = 0;                 // counts folder uses, for lastUse
  std::array<Resolved, 4> resolved;   // the last directory parts resolved
  size_t nextResolved = 0;
  bool zoneReady = false;
  zone::Zone zone{};                  // the program's own zone, from its TZ
  StampCache stamps;
  dos::FindRecord* transfer = nullptr;
  std::string tail = "\r";
  std::set<int> handles;  // host descriptors opened through Open
  std::string setupError;  // the first set-up mistake found, empty when none
};

// The state, made ready (drives and current directories read) on first use.
extern State* gReadyState;  // the state once ready, until Reset
State& MakeKernelReady();
inline State& Kernel() { return gReadyState != nullptr ? *gReadyState : MakeKernelReady(); }

// The folder with its entries read.
Folder& LoadedFolder(uint32_t id);

// The folder an entry of a loaded folder leads to (a directory entry).
uint32_t ChildFolder(uint32_t parent, size_t entry);

// Takes the status of an entry of a loaded folder, if it waits for it.
void Resolve(Folder& folder, Entry& entry);

// Takes the status of the entry at `from` of a loaded folder, which waits
// for it, and of the next entries (kAhead in all at most) that wait and that
// `wanted` chooses: the host calls side by side, so that a search pays for
// one trip into the host at a time only where it looks at a single entry.
// An entry gone since the folder was read is marked kErrFileNotFound.
inline constexpr size_t kAhead = 512;
void ResolveAhead(Folder& folder, size_t from, bool (*wanted)(const Entry&, const void*),
                  const void* context);

// Runs work(context, i) for every i below count, on this thread and a few
// workers, and returns once every call has returned. The work may make host
// calls and write what belongs to its own i, nothing else.
void RunSideBySide(size_t count, void (*work)(void*, size_t), void* context);

// The entry of a loaded folder whose DOS name has this 8 + 3 form, or -1.
long FindEntry(const Folder& folder, const Fcb& name);

// A host folder's path joined with one of its host names.
std::string JoinHost(const std::string& folder, std::string_view name);

// A search begins to hold a folder, or stops: the tag its record carries,
// and whether that record's search was one under way. While a search holds
// a folder its entries stay in memory; a search that is never ended (DOS
// has no call for that) is let go once many newer ones are under way, and
// its folder is read again if the search goes on after all.
uint8_t HoldFolder(uint32_t folder);
void LetGo(uint32_t folder, uint8_t tag);

// The DOS date and time of a host modification time, by the program's zone.
void DosStamp(int64_t t, EntryInfo& info);

// A path resolved up to its last component: the folder that holds it, read
// and readable, and the component as typed.
struct Located {
  uint32_t folder = kNoFolder;
  std::string last;
};
// 0, or kErrPathNotFound (an invalid drive included, as DOS's path services
// report it) or kErrAccessDenied.
int Locate(const char* path, Located& out);

// The DOS name and the FCB form of a host name that is a DOS name as it
// stands (IsShortName), upper-cased; false for any other host name, with
// name and fcb then left in no particular state.
bool AsShortName(std::string_view host, DosName& name, Fcb& fcb);

// The text of a pattern's FCB form as a DOS name: "NAME.EXT", blanks trimmed.
std::string FcbName(const Fcb& fcb);

}  // namespace orlix::vdos
