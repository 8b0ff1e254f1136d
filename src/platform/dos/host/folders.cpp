// The folder cache: folders by id, their entries read on demand and let go
// of when nothing keeps them.
#include "platform/dos/host/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/dos/host/folderread.h"
#include "platform/dos/host/status.h"

namespace orlix::vdos {
namespace {

// Folders whose entries stay in memory while no search holds them and no
// drive's current path runs through them: the most recently used ones, so
// that the lookups that follow a search of a folder find it read.
constexpr size_t kSpareFolders = 4;

// Searches under way at once before the oldest is let go.
constexpr size_t kMostSearches = 128;

// A search under way: its folder and the tag its record carries.
struct LiveSearch {
  uint32_t folder;
  uint8_t tag;
};

struct FolderCache {
  std::vector<std::unique_ptr<Folder>> folders;
  uint64_t folderReads = 0;
  std::vector<uint32_t> loaded;      // the folders whose entries are in memory
  std::vector<LiveSearch> searches;  // oldest first
  uint8_t nextTag = 0;
  uint64_t clock = 0;                // counts folder uses, for lastUse
};

FolderCache gCache;

// Lets the entries of the least recently used folders go, while more than
// kSpareFolders are in memory that no search holds and no current path
// runs through.
void Trim() {
  FolderCache& c = gCache;
  for (;;) {
    size_t spare = 0;
    size_t oldest = c.loaded.size();
    for (size_t i = 0; i < c.loaded.size(); ++i) {
      const Folder& f = *c.folders[c.loaded[i]];
      if (f.holders != 0 || f.onCurrentPath) continue;
      ++spare;
      if (oldest == c.loaded.size() || f.lastUse < c.folders[c.loaded[oldest]]->lastUse) oldest = i;
    }
    if (spare <= kSpareFolders) return;
    Folder& f = *c.folders[c.loaded[oldest]];
    FinishStatusesOf(f);
    std::vector<Entry>().swap(f.entries);
    f.hostNames.reset();
    if (f.fd >= 0) close(f.fd);
    f.fd = -1;
    f.loaded = false;
    f.readError = 0;
    c.loaded.erase(c.loaded.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
}

uint32_t AddFolder(std::unique_ptr<Folder> folder) {
  gCache.folders.push_back(std::move(folder));
  return static_cast<uint32_t>(gCache.folders.size() - 1);
}

}  // namespace

Folder& FolderAt(uint32_t id) { return *gCache.folders[id]; }

bool IsFolder(uint32_t id) { return id < gCache.folders.size(); }

Folder& LoadedFolder(uint32_t id) {
  FolderCache& c = gCache;
  Folder& folder = *c.folders[id];
  folder.lastUse = ++c.clock;
  if (!folder.loaded) {
    ++c.folderReads;
    ReadHostFolder(folder);
    c.loaded.push_back(id);
    Trim();
  }
  return folder;
}

uint32_t AddRootFolder(const std::string& hostRoot) {
  auto root = std::make_unique<Folder>();
  root->hostPath = hostRoot;
  root->isRoot = true;
  struct stat st {};
  if (stat(hostRoot.c_str(), &st) == 0) root->chain.push_back({st.st_dev, st.st_ino});
  return AddFolder(std::move(root));
}

uint32_t ChildFolder(uint32_t parent, size_t entry) {
  Folder& above = *gCache.folders[parent];
  Entry& e = above.entries[entry];
  if (e.child != kNoFolder) return e.child;
  TakeWaitingStatus(above, e);
  auto child = std::make_unique<Folder>();
  child->hostPath = JoinHost(above.hostPath, e.hostName);
  child->self = e.info;
  child->parent = above.self;
  child->chain = above.chain;
  child->chain.push_back(e.target);
  child->up = parent;
  e.child = AddFolder(std::move(child));
  return e.child;
}

void KeepOnCurrentPath(uint32_t id) { gCache.folders[id]->onCurrentPath = true; }

uint8_t HoldFolder(uint32_t folder) {
  FolderCache& c = gCache;
  if (c.searches.size() == kMostSearches) LetGo(c.searches.front().folder, c.searches.front().tag);
  const uint8_t tag = c.nextTag++;
  c.searches.push_back({folder, tag});
  ++c.folders[folder]->holders;
  return tag;
}

void LetGo(uint32_t folder, uint8_t tag) {
  FolderCache& c = gCache;
  for (size_t i = c.searches.size(); i-- > 0;) {
    if (c.searches[i].folder == folder && c.searches[i].tag == tag) {
      c.searches.erase(c.searches.begin() + static_cast<std::ptrdiff_t>(i));
      --c.folders[folder]->holders;
      Trim();
      return;
    }
  }
}

bool HoldIsLive(uint32_t folder, uint8_t tag) {
  for (const LiveSearch& l : gCache.searches) {
    if (l.folder == folder && l.tag == tag) return true;
  }
  return false;
}

std::string JoinHost(const std::string& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path = folder;
  if (folder != "/") path += '/';
  path += name;
  return path;
}

uint64_t FolderReads() { return gCache.folderReads; }

size_t EntriesInMemory() {
  size_t n = 0;
  for (const uint32_t id : gCache.loaded) n += gCache.folders[id]->entries.size();
  return n;
}

void ResetFolderCache() {
  FinishStatuses();
  gCache = FolderCache();
}

}  // namespace orlix::vdos
