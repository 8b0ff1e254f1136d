// Drives, the folder cache and path lookups of the virtual DOS.
//
// ORLIX_DRIVE_<letter>=/host/dir maps a drive; without any such variable C:
// is the host root. The current drive is the mapped drive whose folder holds
// the host's current directory (the deepest one; the lower letter where two
// are equally deep), at that directory; every other drive is at its root.
// Where no drive holds it, C: is current at its root, or the lowest mapped
// letter where C: is not mapped.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/common/calendar.h"
#include "platform/dos/host/setup.h"
#include "platform/dos/host/state.h"

namespace orlix::vdos {
namespace {

// DOS keeps a current directory of at most 63 characters.
constexpr size_t kCurrentDirectory = 63;

std::unique_ptr<State> gState;

// Folders whose entries stay in memory while no search holds them and no
// drive's current path runs through them: the most recently used ones, so
// that the lookups that follow a search of a folder find it read.
constexpr size_t kSpareFolders = 4;

// Beyond DOS's range, before the zone's offset is applied: the year 2200.
constexpr int64_t kFarFuture = 7258118400;

EntryInfo InfoOf(std::string_view hostName, const struct stat& st, bool isDir) {
  EntryInfo info;
  info.attrib = isDir ? dos::kAttrDirectory : dos::kAttrArchive;
  if (!hostName.empty() && hostName[0] == '.') info.attrib |= dos::kAttrHidden;
  if ((st.st_mode & S_IWUSR) == 0) info.attrib |= dos::kAttrReadOnly;
  info.size = isDir ? 0 : static_cast<uint64_t>(st.st_size);
  DosStamp(st.st_mtime, info);
  return info;
}

// What the host tells of one entry: its own status, and for a symlink
// whether what it leads to could be examined, and that status. Taking it
// makes host calls only, so any thread may take it.
struct HostStatus {
  int error = 0;  // the host's error when the entry cannot be examined
  bool followed = false;
  struct stat own {};
  struct stat target {};
};

void TakeStatus(int dirFd, const char* name, HostStatus& out) {
  out.error = 0;
  out.followed = false;
  if (fstatat(dirFd, name, &out.own, AT_SYMLINK_NOFOLLOW) != 0) {
    out.error = errno;
    return;
  }
  if (S_ISLNK(out.own.st_mode)) out.followed = fstatat(dirFd, name, &out.target, 0) == 0;
}

// One host entry of a folder, from its status. A symlink shows what it
// leads to, except a broken one and a directory link into the folder's own
// chain, which show as files of size 0 with the link's own time. An entry
// that cannot be examined at all still shows its name to a search of its
// folder, but a lookup of it by name fails with access denied, so that its
// status is never made up.
// Returns the host's error when the entry cannot be examined, else 0.
int ShowStatus(std::string_view host, const std::vector<DevIno>& chain, const HostStatus& h,
               Entry& e) {
  if (h.error != 0) {
    e.info = InfoOf(host, {}, false);  // size 0, the first DOS date
    e.statusError = dos::kErrAccessDenied;
    return h.error;
  }
  const struct stat* st = &h.own;
  if (S_ISLNK(h.own.st_mode)) {
    const DevIno id{h.target.st_dev, h.target.st_ino};
    const bool loops = h.followed && S_ISDIR(h.target.st_mode) &&
                       std::find(chain.begin(), chain.end(), id) != chain.end();
    if (!h.followed || loops) {
      e.info = InfoOf(host, h.own, false);
      e.info.size = 0;
      return 0;
    }
    st = &h.target;
  }
  e.isDir = S_ISDIR(st->st_mode);
  e.target = {st->st_dev, st->st_ino};
  e.info = InfoOf(host, *st, e.isDir);
  return 0;
}

int ReadEntry(int dirFd, const char* name, std::string_view host, const std::vector<DevIno>& chain,
              Entry& e) {
  HostStatus h;
  TakeStatus(dirFd, name, h);
  return ShowStatus(host, chain, h, e);
}

// ShowStatus over an entry whose status waited: what the folder read told
// of it is dropped first.
int Settle(std::string_view host, const std::vector<DevIno>& chain, const HostStatus& h,
           Entry& e) {
  e.pending = false;
  e.isDir = false;
  e.info = EntryInfo();
  e.statusError = 0;
  return ShowStatus(host, chain, h, e);
}

int Examine(int dirFd, std::string_view host, const std::vector<DevIno>& chain, Entry& e) {
  HostStatus h;
  TakeStatus(dirFd, host.data(), h);
  return Settle(host, chain, h, e);
}

// What a folder's entries are sorted by: the DOS name as a string compares
// (zero after its end), as two integers that compare the same way.
struct SortKey {
  uint64_t high;
  uint32_t low;
  uint32_t index;
};

SortKey KeyOf(const char (&name)[DosName::kMax + 1], uint32_t index) {
  uint64_t high;
  uint32_t low;
  memcpy(&high, name, sizeof high);
  memcpy(&low, name + sizeof high, sizeof low);
  return {__builtin_bswap64(high), __builtin_bswap32(low), index};
}

bool KeyLess(const SortKey& a, const SortKey& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

bool SameKey(const SortKey& a, const SortKey& b) { return a.high == b.high && a.low == b.low; }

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

// The status a folder read tells: whether the entry is a directory, and so
// its attributes as far as a search's attribute word looks at them. Symlinks
// and entries of an unknown type are examined at once.
bool KnownType(const dirent& d, std::string_view host, Entry& e) {
  if (d.d_type == DT_UNKNOWN || d.d_type == DT_LNK) return false;
  e.isDir = d.d_type == DT_DIR;
  e.pending = true;
  e.info.attrib = e.isDir ? dos::kAttrDirectory : dos::kAttrArchive;
  if (host[0] == '.') e.info.attrib |= dos::kAttrHidden;
  return true;
}

// Reads a host folder: every entry but the host's own "." and "..", its DOS
// name given, sorted by DOS name. When every host name is a DOS name as it
// stands and no two upper-case alike, which is the common case, the names
// are taken as they are, with no aliases to work out. Each entry's status
// waits until it is needed, unless the folder's first entry cannot be
// examined: then every entry is examined now (as a folder that may be read
// but not searched needs), so that each shows what it will show.
void ReadHostFolder(Folder& folder) {
  folder.loaded = true;
  State& s = *gState;
  ++s.folderReads;
  DIR* dir = opendir(folder.hostPath.c_str());
  if (dir == nullptr) {
    folder.readError = (errno == ENOENT || errno == ENOTDIR) ? dos::kErrPathNotFound
                                                             : dos::kErrAccessDenied;
    return;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, closedir);
  std::vector<Entry> entries;
  std::string names;  // every host name, each followed by a zero
  std::vector<uint32_t> offsets;
  bool allShort = true;
  bool lazy = true;
  bool probed = false;
  const int fd = dirfd(dir);
  while (const dirent* d = readdir(dir)) {
    const char* name = d->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    const std::string_view host(name);
    Entry& e = entries.emplace_back();
    offsets.push_back(static_cast<uint32_t>(names.size()));
    names.append(host);
    names.push_back('\0');
    if (!lazy || !KnownType(*d, host, e)) {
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

  std::vector<SortKey> keys;
  const auto sortKeys = [&] {
    keys.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
      keys[i] = KeyOf(entries[i].dosName.text, static_cast<uint32_t>(i));
    std::sort(keys.begin(), keys.end(), KeyLess);
  };
  if (allShort) {
    sortKeys();
    for (size_t i = 1; i < keys.size() && allShort; ++i) allShort = !SameKey(keys[i - 1], keys[i]);
  }
  if (!allShort) {
    NameByAliases(entries);
    sortKeys();
  }
  folder.entries.clear();
  folder.entries.reserve(keys.size());
  for (const SortKey& k : keys) {
    Entry& e = folder.entries.emplace_back(entries[k.index]);
    if (!allShort) e.fcb = NameFcb(e.dosName);
  }
}

bool OnCurrentPath(uint32_t id) {
  for (const Drive& d : gState->drives) {
    if (std::find(d.cwd.begin(), d.cwd.end(), id) != d.cwd.end()) return true;
  }
  return false;
}

// Lets the entries of the least recently used folders go, while more than
// kSpareFolders are in memory that no search holds and no current path
// runs through.
void Trim() {
  State& s = *gState;
  for (;;) {
    size_t spare = 0;
    size_t oldest = s.loaded.size();
    for (size_t i = 0; i < s.loaded.size(); ++i) {
      const Folder& f = *s.folders[s.loaded[i]];
      if (f.holds != 0 || OnCurrentPath(s.loaded[i])) continue;
      ++spare;
      if (oldest == s.loaded.size() || f.lastUse < s.folders[s.loaded[oldest]]->lastUse) oldest = i;
    }
    if (spare <= kSpareFolders) return;
    Folder& f = *s.folders[s.loaded[oldest]];
    std::vector<Entry>().swap(f.entries);
    f.hostNames.reset();
    if (f.fd >= 0) close(f.fd);
    f.fd = -1;
    f.loaded = false;
    f.readError = 0;
    s.loaded.erase(s.loaded.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
}

uint32_t AddFolder(std::unique_ptr<Folder> folder) {
  gState->folders.push_back(std::move(folder));
  return static_cast<uint32_t>(gState->folders.size() - 1);
}

// A drive's host folder: absolute and free of symlinks where the host can
// resolve it, so that it compares with the host's current directory.
std::string CanonicalRoot(const char* value) {
  char resolved[PATH_MAX];
  std::string root = realpath(value, resolved) != nullptr ? resolved : value;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

void MapDrive(Drive& drive, std::string hostRoot) {
  auto root = std::make_unique<Folder>();
  root->hostPath = hostRoot;
  root->isRoot = true;
  struct stat st {};
  if (stat(hostRoot.c_str(), &st) == 0) root->chain.push_back({st.st_dev, st.st_ino});
  drive.mapped = true;
  drive.hostRoot = std::move(hostRoot);
  drive.root = AddFolder(std::move(root));
  drive.cwd = {drive.root};
}

// Whether the host folder root holds path (or is it); "/" holds everything.
bool Holds(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

// Follows the host's current directory down from the drive's root, host
// name by host name. Where a step cannot be taken through the drive, or the
// DOS form would outgrow DOS's 63 characters, the directory has no DOS name:
// the drive's current directory then fails rather than naming another one.
CurrentFolder SetCurrentDirectory(Drive& drive, const std::string& hostCwd) {
  std::string_view rest(hostCwd);
  rest.remove_prefix(drive.hostRoot == "/" ? 0 : drive.hostRoot.size());
  size_t dosLength = 0;
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty()) break;
    const size_t slash = rest.find('/');
    const std::string name(rest.substr(0, slash));
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash);
    Folder& folder = LoadedFolder(drive.cwd.back());
    const auto it = std::find_if(folder.entries.begin(), folder.entries.end(),
                                 [&](const Entry& e) { return e.hostName == name; });
    if (it == folder.entries.end() || !it->isDir) {
      drive.cwdError = dos::kErrPathNotFound;
      return CurrentFolder::kUnreachable;
    }
    dosLength += (dosLength == 0 ? 0 : 1) + it->dosName.size();
    if (dosLength > kCurrentDirectory) {
      drive.cwdError = dos::kErrPathNotFound;
      return CurrentFolder::kTooDeep;
    }
    drive.cwd.push_back(ChildFolder(drive.cwd.back(), static_cast<size_t>(it - folder.entries.begin())));
  }
  return CurrentFolder::kReached;
}

// Keeps the first set-up mistake; the drives are made all the same, so that
// the kernel serves whatever can be served.
void Note(State& s, std::string problem) {
  if (s.setupError.empty()) s.setupError = std::move(problem);
}

// Maps the drive of every ORLIX_DRIVE_<letter> that names a folder, or C:
// as the host root where none is set.
void MapDrives(State& s) {
  Note(s, InvalidDriveVariable(environ));
  bool any = false;
  for (int letter = 0; letter < kDriveCount; ++letter) {
    const std::string name = std::string(kDriveVariablePrefix) + static_cast<char>('A' + letter);
    const char* value = getenv(name.c_str());
    if (value == nullptr) continue;
    Note(s, DriveValueProblem(name, value));
    if (value[0] == '\0') continue;
    MapDrive(s.drives[letter], CanonicalRoot(value));
    any = true;
  }
  if (!any) MapDrive(s.drives[2], "/");
}

// The current drive is the one whose folder holds the host's current
// directory most closely. Where none holds it, C: is current at its root,
// or, where C: is no drive, the lowest mapped letter at its root: the
// current drive is always a drive the user mapped (or the host root as C:
// where none is mapped), never a letter that fails every service.
void Initialise(State& s) {
  s.ready = true;
  MapDrives(s);
  char buffer[PATH_MAX];
  const std::string cwd = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
  int best = -1;
  int lowest = -1;
  int spare = -1;
  for (int letter = 0; letter < kDriveCount; ++letter) {
    const Drive& d = s.drives[letter];
    if (!d.mapped) {
      if (spare < 0 && letter >= 2) spare = letter;
      continue;
    }
    if (lowest < 0) lowest = letter;
    if (!cwd.empty() && Holds(d.hostRoot, cwd) &&
        (best < 0 || d.hostRoot.size() > s.drives[best].hostRoot.size())) {
      best = letter;
    }
  }
  if (best >= 0) {
    s.current = static_cast<uint8_t>(best);
    Note(s, CurrentFolderProblem(SetCurrentDirectory(s.drives[best], cwd), best, spare));
  } else {
    s.current = static_cast<uint8_t>(s.drives[2].mapped ? 2 : lowest);
  }
}

}  // namespace

State* gReadyState = nullptr;

State& MakeKernelReady() {
  if (gState == nullptr) gState = std::make_unique<State>();
  if (!gState->ready) Initialise(*gState);
  gReadyState = gState.get();
  return *gState;
}

void Reset() {
  gReadyState = nullptr;
  if (gState != nullptr) {
    for (int fd : gState->handles) close(fd);
  }
  gState.reset();
}

Folder::~Folder() {
  if (fd >= 0) close(fd);
}

// An entry that cannot be examined now shows as a file of size 0 with the
// first DOS date, as one that could not be examined when its folder was
// read; one that is gone since is no longer there: searches pass it by and
// a lookup does not find it.
namespace {

// Settles a waiting entry of the folder by what the host told of it; one
// gone since the folder was read is marked as no longer there.
void SettleWaiting(const Folder& folder, Entry& e, const HostStatus& h) {
  if (Settle(e.hostName, folder.chain, h, e) == ENOENT) e.statusError = dos::kErrFileNotFound;
}

}  // namespace

void Resolve(Folder& folder, Entry& e) {
  if (!e.pending) return;
  HostStatus h;
  TakeStatus(folder.fd, e.hostName.data(), h);
  SettleWaiting(folder, e, h);
}

namespace {

// The entries whose status is taken side by side, and what the host told.
struct Batch {
  int fd = -1;
  std::vector<Entry*> entries;
  std::vector<HostStatus> statuses;
};

void TakeOne(void* context, size_t i) {
  Batch& b = *static_cast<Batch*>(context);
  TakeStatus(b.fd, b.entries[i]->hostName.data(), b.statuses[i]);
}

// Below this many entries a batch is not worth waking the workers for.
constexpr size_t kSideBySide = 16;

}  // namespace

void ResolveAhead(Folder& folder, size_t from, bool (*wanted)(const Entry&, const void*),
                  const void* context) {
  static Batch batch;
  batch.fd = folder.fd;
  batch.entries.clear();
  for (size_t i = from; i < folder.entries.size() && batch.entries.size() < kAhead; ++i) {
    Entry& e = folder.entries[i];
    if (e.pending && (i == from || wanted(e, context))) batch.entries.push_back(&e);
  }
  const size_t n = batch.entries.size();
  if (batch.statuses.size() < n) batch.statuses.resize(n);
  if (n < kSideBySide) {
    for (size_t i = 0; i < n; ++i) TakeOne(&batch, i);
  } else {
    RunSideBySide(n, TakeOne, &batch);
  }
  for (size_t i = 0; i < n; ++i) SettleWaiting(folder, *batch.entries[i], batch.statuses[i]);
}

uint64_t FolderReads() { return gState == nullptr ? 0 : gState->folderReads; }

size_t EntriesInMemory() {
  if (gState == nullptr) return 0;
  size_t n = 0;
  for (const uint32_t id : gState->loaded) n += gState->folders[id]->entries.size();
  return n;
}

Folder& LoadedFolder(uint32_t id) {
  State& s = *gState;
  Folder& folder = *s.folders[id];
  folder.lastUse = ++s.clock;
  if (!folder.loaded) {
    ReadHostFolder(folder);
    s.loaded.push_back(id);
    Trim();
  }
  return folder;
}

uint8_t HoldFolder(uint32_t folder) {
  State& s = *gState;
  constexpr size_t kMostSearches = 128;
  if (s.searches.size() == kMostSearches) {
    LetGo(s.searches.front().folder, s.searches.front().tag);
  }
  const uint8_t tag = s.nextTag++;
  s.searches.push_back({folder, tag});
  ++s.folders[folder]->holds;
  return tag;
}

void LetGo(uint32_t folder, uint8_t tag) {
  State& s = *gState;
  for (size_t i = s.searches.size(); i-- > 0;) {
    if (s.searches[i].folder == folder && s.searches[i].tag == tag) {
      s.searches.erase(s.searches.begin() + static_cast<std::ptrdiff_t>(i));
      --s.folders[folder]->holds;
      Trim();
      return;
    }
  }
}

uint32_t ChildFolder(uint32_t parent, size_t entry) {
  Folder& above = *gState->folders[parent];
  Entry& e = above.entries[entry];
  if (e.child != kNoFolder) return e.child;
  Resolve(above, e);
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

std::string JoinHost(const std::string& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path = folder;
  if (folder != "/") path += '/';
  path += name;
  return path;
}

// The DOS clock of an instant in the program's zone, read from the
// program's own TZ the first time it is needed: seconds rounded down to
// even, clamped to DOS's range of 1980-01-01 .. 2107-12-31. The zone's
// conversion, as the program's own time services make it, is worked out
// once per day: daylight time begins and ends only at 02:00 local standard
// time, so the state at midnight and at 02:00 tell it for the whole day.
void DosStamp(int64_t t, EntryInfo& info) {
  State& s = *gState;
  if (!s.zoneReady) {
    s.zone = zone::ForDos(dos::GetEnvironment("TZ"));
    s.zoneReady = true;
  }
  constexpr int64_t kDay = 86400;
  constexpr int64_t kSwitch = 2 * 3600;
  int year = 9999;
  int64_t shown = 0;
  if (t < 0) {
    year = 0;
  } else if (t < kFarFuture) {
    const int64_t standard = t - s.zone.westSeconds;
    if (standard < 0) {
      year = 0;
    } else {
      StampCache& c = s.stamps;
      const int64_t day = standard / kDay;
      if (day != c.standardDay) {
        c.standardDay = day;
        c.daylightEarly = s.zone.daylight && zone::InDaylight(day * kDay);
        c.daylightLate = s.zone.daylight && zone::InDaylight(day * kDay + kSwitch);
      }
      const bool daylight = standard - day * kDay < kSwitch ? c.daylightEarly : c.daylightLate;
      shown = standard + (daylight ? 3600 : 0);
      const int64_t shownDay = shown / kDay;
      if (shownDay != c.shownDay) {
        c.shownDay = shownDay;
        const Tm local = calendar::FromSeconds(shownDay * kDay);
        c.year = local.tm_year + 1900;
        c.month = local.tm_mon + 1;
        c.mday = local.tm_mday;
      }
      year = c.year;
    }
  }
  if (year < 1980) {
    info.date = (1 << 5) | 1;
    info.time = 0;
  } else if (year > 2107) {
    info.date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    info.time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
  } else {
    const StampCache& c = s.stamps;
    const int secs = static_cast<int>(shown - c.shownDay * kDay);
    info.date = static_cast<uint16_t>((year - 1980) << 9 | c.month << 5 | c.mday);
    info.time = static_cast<uint16_t>((secs / 3600) << 11 | (secs / 60 % 60) << 5 | (secs % 60) / 2);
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
                                   [](const Entry& e, const SortKey& k) {
                                     return KeyLess(KeyOf(e.dosName.text, 0), k);
                                   });
  if (it == folder.entries.end() || !SameKey(KeyOf(it->dosName.text, 0), wanted)) return -1;
  return static_cast<long>(it - folder.entries.begin());
}

// Resolves every component but the last: a drive letter (optional), "\\"
// or "/" as separators, empty components skipped, "." and ".." followed (".."
// at the root stays there), every other component cut to 8.3, upper-cased
// and looked up among the folder's DOS names; one with a second dot names
// nothing. Wildcards are not allowed in
// a directory component. The folder reached is read, and a failure to read
// it is the lookup's failure. The directory parts resolved last are kept, so
// that the lookups of a folder's entries one after another do not walk the
// path again.
int Locate(const char* path, Located& out) {
  State& s = Kernel();
  std::string_view p(path);
  uint8_t letter = s.current;
  if (p.size() >= 2 && p[1] == ':') {
    const char c = static_cast<char>(p[0] & ~0x20);
    if (c < 'A' || c > 'Z') return dos::kErrPathNotFound;
    letter = static_cast<uint8_t>(c - 'A');
    p.remove_prefix(2);
  }
  const Drive& drive = s.drives[letter];
  if (!drive.mapped) return dos::kErrPathNotFound;
  const bool absolute = !p.empty() && (p.front() == '\\' || p.front() == '/');
  if (!absolute && drive.cwdError != 0) return drive.cwdError;

  size_t lastSep = p.size();
  while (lastSep > 0 && p[lastSep - 1] != '\\' && p[lastSep - 1] != '/') --lastSep;
  out.last.assign(p.substr(lastSep));
  const std::string_view typed = lastSep == 0 ? std::string_view() : p.substr(0, lastSep - 1);
  for (const Resolved& r : s.resolved) {
    if (r.folder != kNoFolder && r.letter == letter && r.absolute == absolute && r.dirs == typed) {
      out.folder = r.folder;
      return LoadedFolder(out.folder).readError;
    }
  }

  uint32_t at = absolute ? drive.root : drive.cwd.back();
  std::string_view dirs = typed;
  while (!dirs.empty()) {
    size_t sep = 0;
    while (sep < dirs.size() && dirs[sep] != '\\' && dirs[sep] != '/') ++sep;
    const std::string_view c = dirs.substr(0, sep);
    dirs.remove_prefix(sep == dirs.size() ? sep : sep + 1);
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (s.folders[at]->up != kNoFolder) at = s.folders[at]->up;
      continue;
    }
    if (pathsplit::HasWildcard(c)) return dos::kErrPathNotFound;
    Folder& folder = LoadedFolder(at);
    if (folder.readError != 0) return folder.readError;
    const std::optional<Fcb> name = PatternFcb(c);
    const long i = name ? FindEntry(folder, *name) : -1;
    if (i < 0) return dos::kErrPathNotFound;
    Resolve(folder, folder.entries[i]);
    if (!folder.entries[i].isDir) return dos::kErrPathNotFound;
    at = ChildFolder(at, static_cast<size_t>(i));
  }
  out.folder = at;
  Resolved& r = s.resolved[s.nextResolved];
  s.nextResolved = (s.nextResolved + 1) % s.resolved.size();
  r.letter = letter;
  r.absolute = absolute;
  r.dirs.assign(typed);
  r.folder = at;
  return LoadedFolder(out.folder).readError;
}

}  // namespace orlix::vdos
