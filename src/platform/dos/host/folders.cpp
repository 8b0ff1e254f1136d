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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "setup.h"
#include "state.h"

namespace orlix::vdos {
namespace {

// DOS keeps a current directory of at most 63 characters.
constexpr size_t kCurrentDirectory = 63;

std::unique_ptr<State> gState;

// The DOS date and time of a host time: the local clock, seconds rounded
// down to even, clamped to DOS's range of 1980-01-01 .. 2107-12-31.
void DosStamp(time_t t, EntryInfo& info) {
  struct tm local {};
  const bool ok = localtime_r(&t, &local) != nullptr;
  const int year = ok ? local.tm_year + 1900 : (t < 0 ? 0 : 9999);
  if (year < 1980) {
    info.date = (1 << 5) | 1;
    info.time = 0;
  } else if (year > 2107) {
    info.date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    info.time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
  } else {
    info.date = static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    info.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  }
}

EntryInfo InfoOf(const std::string& hostName, const struct stat& st, bool isDir) {
  EntryInfo info;
  info.attrib = isDir ? dos::kAttrDirectory : dos::kAttrArchive;
  if (!hostName.empty() && hostName[0] == '.') info.attrib |= dos::kAttrHidden;
  if ((st.st_mode & S_IWUSR) == 0) info.attrib |= dos::kAttrReadOnly;
  info.size = isDir ? 0 : static_cast<uint64_t>(st.st_size);
  DosStamp(st.st_mtime, info);
  return info;
}

// One host entry of a folder. A symlink shows what it leads to, except a
// broken one and a directory link into the folder's own chain, which show
// as files of size 0 with the link's own time. An entry that cannot be
// examined at all still shows its name to a search of its folder, but a
// lookup of it by name fails with access denied, so that its status is
// never made up.
Entry ReadEntry(int dirFd, const std::string& name, const std::vector<DevIno>& chain) {
  Entry e;
  e.hostName = name;
  struct stat st {};
  if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    e.info = InfoOf(name, {}, false);  // size 0, the first DOS date
    e.statusError = dos::kErrAccessDenied;
    return e;
  }
  if (S_ISLNK(st.st_mode)) {
    struct stat target {};
    const bool resolves = fstatat(dirFd, name.c_str(), &target, 0) == 0;
    const DevIno id{target.st_dev, target.st_ino};
    const bool loops = resolves && S_ISDIR(target.st_mode) &&
                       std::find(chain.begin(), chain.end(), id) != chain.end();
    if (!resolves || loops) {
      e.info = InfoOf(name, st, false);
      e.info.size = 0;
      return e;
    }
    st = target;
  }
  e.isDir = S_ISDIR(st.st_mode);
  e.target = {st.st_dev, st.st_ino};
  e.info = InfoOf(name, st, e.isDir);
  return e;
}

// Reads a host folder once: every entry but the host's own "." and "..",
// its DOS name given, sorted by DOS name.
void Load(Folder& folder) {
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
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(ReadEntry(dirfd(dir), name, folder.chain));
  }
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& e : entries) hostNames.push_back(e.hostName);
  const std::vector<std::string> dosNames = ShortNames(hostNames);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (dosNames[i].empty()) continue;  // no alias left to give
    entries[i].dosName = dosNames[i];
    entries[i].fcb = NameFcb(dosNames[i]);
    folder.entries.push_back(std::move(entries[i]));
  }
  std::sort(folder.entries.begin(), folder.entries.end(),
            [](const Entry& a, const Entry& b) { return a.dosName < b.dosName; });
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

State& Kernel() {
  if (gState == nullptr) gState = std::make_unique<State>();
  if (!gState->ready) Initialise(*gState);
  return *gState;
}

void Reset() {
  if (gState != nullptr) {
    for (int fd : gState->handles) close(fd);
  }
  gState.reset();
}

uint64_t FolderReads() { return gState == nullptr ? 0 : gState->folderReads; }

Folder& LoadedFolder(uint32_t id) {
  Folder& folder = *gState->folders[id];
  if (!folder.loaded) Load(folder);
  return folder;
}

uint32_t ChildFolder(uint32_t parent, size_t entry) {
  Folder& above = *gState->folders[parent];
  Entry& e = above.entries[entry];
  if (e.child != kNoFolder) return e.child;
  auto child = std::make_unique<Folder>();
  child->hostPath = JoinHost(above.hostPath, e.hostName);
  child->self = e.info;
  child->parent = above.self;
  child->chain = above.chain;
  child->chain.push_back(e.target);
  e.child = AddFolder(std::move(child));
  return e.child;
}

std::string JoinHost(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

long FindEntry(const Folder& folder, const Fcb& name) {
  const std::string dosName = FcbName(name);
  const auto it = std::lower_bound(folder.entries.begin(), folder.entries.end(), dosName,
                                   [](const Entry& e, const std::string& n) { return e.dosName < n; });
  if (it == folder.entries.end() || it->dosName != dosName) return -1;
  return static_cast<long>(it - folder.entries.begin());
}

// Resolves every component but the last: a drive letter (optional), "\\"
// or "/" as separators, empty components skipped, "." and ".." followed (".."
// at the root stays there), every other component cut to 8.3, upper-cased
// and looked up among the folder's DOS names. Wildcards are not allowed in
// a directory component. The folder reached is read, and a failure to read
// it is the lookup's failure.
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
  std::vector<uint32_t> chain = absolute ? std::vector<uint32_t>{drive.root} : drive.cwd;

  const size_t lastSep = p.find_last_of("\\/");
  out.last = std::string(lastSep == std::string_view::npos ? p : p.substr(lastSep + 1));
  std::string_view dirs = lastSep == std::string_view::npos ? std::string_view() : p.substr(0, lastSep);
  while (!dirs.empty()) {
    const size_t sep = dirs.find_first_of("\\/");
    const std::string_view c = dirs.substr(0, sep);
    dirs.remove_prefix(sep == std::string_view::npos ? dirs.size() : sep + 1);
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (chain.size() > 1) chain.pop_back();
      continue;
    }
    if (c.find_first_of("*?") != std::string_view::npos) return dos::kErrPathNotFound;
    Folder& folder = LoadedFolder(chain.back());
    if (folder.readError != 0) return folder.readError;
    const long i = FindEntry(folder, PatternFcb(c));
    if (i < 0 || !folder.entries[i].isDir) return dos::kErrPathNotFound;
    chain.push_back(ChildFolder(chain.back(), static_cast<size_t>(i)));
  }
  out.folder = chain.back();
  return LoadedFolder(out.folder).readError;
}

}  // namespace orlix::vdos
