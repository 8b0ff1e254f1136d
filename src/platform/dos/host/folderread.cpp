// Reading a host folder: one readdir pass, the DOS names given, the entries
// sorted by them so that a lookup is a binary search.
#include "platform/dos/host/folderread.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/common/pathsplit.h"
#include "platform/dos/host/hosterror.h"
#include "platform/dos/host/status.h"

namespace orlix::vdos {
namespace {

// What a folder's entries are sorted by: the DOS name, as a string compares
// (zero after its end), in the high 96 bits of one integer that compares the
// same way, and the entry's index in the low 32 bits. One comparison of two
// words decides, where a comparison field by field would branch on each.
using SortKey = unsigned __int128;

SortKey KeyOf(const char (&name)[DosName::kMax + 1], uint32_t index) {
  uint64_t high;
  uint32_t low;
  memcpy(&high, name, sizeof high);
  memcpy(&low, name + sizeof high, sizeof low);
  return SortKey{__builtin_bswap64(high)} << 64 | SortKey{__builtin_bswap32(low)} << 32 | index;
}

uint32_t IndexOf(SortKey key) { return static_cast<uint32_t>(key); }

bool SameName(SortKey a, SortKey b) { return a >> 32 == b >> 32; }

// The general case of naming: ShortNames over the whole folder, and entries
// left without a name dropped.
void NameByAliases(std::vector<Entry>& entries) {
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& e : entries) hostNames.emplace_back(e.hostName);
  const std::vector<std::string> dosNames = ShortNames(hostNames);
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (dosNames[i].empty()) continue;  // no alias left to give
    entries[kept] = entries[i];
    entries[kept].dosName = DosName();
    entries[kept].dosName.Assign(dosNames[i]);
    ++kept;
  }
  entries.resize(kept);
}

// The folder's entries, as readdir gives them, with their host names kept
// in the folder's name store; allShort tells whether every host name is a
// DOS name as it stands. Where statuses wait, the folder keeps a descriptor
// of its own to take them by.
void ReadEntries(Folder& folder, DIR* dir, std::vector<Entry>& entries, bool& allShort) {
  std::string names;  // every host name, each followed by a zero
  std::vector<uint32_t> offsets;
  bool lazy = true;
  bool probed = false;
  const int fd = dirfd(dir);
  while (const dirent* d = readdir(dir)) {
    const char* name = d->d_name;
    if (pathsplit::IsDotName(name)) continue;
    const std::string_view host(name);
    Entry& e = entries.emplace_back();
    offsets.push_back(static_cast<uint32_t>(names.size()));
    names.append(host);
    names.push_back('\0');
    if (!lazy || !TypeFromRead(d->d_type, host, e)) {
      ReadEntry(fd, name, host, folder.chain, e);
    } else if (!probed) {
      probed = true;
      Examine(fd, host, folder.chain, e);
      lazy = e.statusError == 0;
    }
    if (allShort) allShort = AsShortName(host, e.dosName, e.fcb);
  }
  folder.hostNames = std::make_unique<char[]>(names.size() + 1);
  memcpy(folder.hostNames.get(), names.data(), names.size());
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].hostName = folder.hostNames.get() + offsets[i];
  bool waiting = false;
  for (const Entry& e : entries) waiting = waiting || e.pending;
  if (waiting) folder.fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (waiting && (!lazy || folder.fd < 0)) {
    for (Entry& e : entries) {
      if (e.pending) Examine(fd, e.hostName, folder.chain, e);
    }
  }
}

}  // namespace

// Every entry but the host's own "." and "..". When every host name is a
// DOS name as it stands and no two upper-case alike, which is the common
// case, the names are taken as they are, with no aliases to work out. Each
// entry's status waits until it is needed, unless the folder's first entry
// cannot be examined: then every entry is examined now (as a folder that may
// be read but not searched needs), so that each shows what it will show.
void ReadHostFolder(Folder& folder) {
  folder.loaded = true;
  DIR* dir = opendir(folder.hostPath.c_str());
  if (dir == nullptr) {
    folder.readError = DosErrorOf(errno, Asked::kFolder);
    return;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, closedir);
  std::vector<Entry> entries;
  bool allShort = true;
  ReadEntries(folder, dir, entries, allShort);

  std::vector<SortKey> keys;
  const auto sortKeys = [&] {
    keys.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
      keys[i] = KeyOf(entries[i].dosName.text, static_cast<uint32_t>(i));
    std::sort(keys.begin(), keys.end());
  };
  if (allShort) {
    sortKeys();
    for (size_t i = 1; i < keys.size() && allShort; ++i) allShort = !SameName(keys[i - 1], keys[i]);
  }
  if (!allShort) {
    NameByAliases(entries);
    sortKeys();
  }
  folder.entries.clear();
  folder.entries.reserve(keys.size());
  for (const SortKey k : keys) {
    Entry& e = folder.entries.emplace_back(entries[IndexOf(k)]);
    if (!allShort) e.fcb = NameFcb(e.dosName);
  }
}

long FindEntry(const Folder& folder, const Fcb& name) {
  // The name as the entries' sort keys hold it: base, a dot and the
  // extension when there is one, zeros after.
  char key[DosName::kMax + 1] = {};
  size_t n = 0;
  size_t base = 8;
  while (base > 0 && name[base - 1] == ' ') --base;
  for (size_t i = 0; i < base; ++i) key[n++] = name[i];
  size_t ext = 3;
  while (ext > 0 && name[8 + ext - 1] == ' ') --ext;
  if (ext > 0) {
    key[n++] = '.';
    for (size_t i = 0; i < ext; ++i) key[n++] = name[8 + i];
  }
  const SortKey wanted = KeyOf(key, 0);
  const auto it = std::lower_bound(folder.entries.begin(), folder.entries.end(), wanted,
                                   [](const Entry& e, SortKey k) {
                                     return KeyOf(e.dosName.text, 0) < k;
                                   });
  if (it == folder.entries.end() || !SameName(KeyOf(it->dosName.text, 0), wanted)) return -1;
  return static_cast<long>(it - folder.entries.begin());
}

Folder::~Folder() {
  if (fd >= 0) close(fd);
}

}  // namespace orlix::vdos
