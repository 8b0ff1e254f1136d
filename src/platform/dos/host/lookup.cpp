// Path lookup: each directory component looked up among its folder's DOS
// names, the last few directory parts remembered.
#include "platform/dos/host/lookup.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/common/pathsplit.h"
#include "platform/dos/host/drives.h"
#include "platform/dos/host/folderread.h"
#include "platform/dos/host/folders.h"
#include "platform/dos/host/status.h"

namespace orlix::vdos {
namespace {

// A directory part looked up before: drive, whether it began at the root,
// its text as typed, and the folder it named.
struct KnownDirectory {
  uint8_t letter = 0;
  bool absolute = false;
  std::string dirs;
  uint32_t folder = kNoFolder;
};

struct RecentDirectories {
  std::array<KnownDirectory, 4> known;  // the last directory parts looked up
  size_t next = 0;
};

RecentDirectories gRecent;

// The folder that the directory part names, from the folder at: empty
// components skipped, "." and ".." followed (".." at the root stays there),
// every other component looked up by its 8 + 3 form; kNoFolder with the
// error where a component names no directory.
uint32_t FollowDirectories(uint32_t at, std::string_view dirs, int& error) {
  while (!dirs.empty()) {
    size_t sep = 0;
    while (sep < dirs.size() && dirs[sep] != '\\' && dirs[sep] != '/') ++sep;
    const std::string_view c = dirs.substr(0, sep);
    dirs.remove_prefix(sep == dirs.size() ? sep : sep + 1);
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (FolderAt(at).up != kNoFolder) at = FolderAt(at).up;
      continue;
    }
    error = dos::kErrPathNotFound;
    if (pathsplit::HasWildcard(c)) return kNoFolder;
    Folder& folder = LoadedFolder(at);
    if (folder.readError != 0) {
      error = folder.readError;
      return kNoFolder;
    }
    const std::optional<Fcb> name = PatternFcb(c);
    const long i = name ? FindEntry(folder, *name) : -1;
    if (i < 0) return kNoFolder;
    TakeWaitingStatus(folder, folder.entries[i]);
    if (!folder.entries[i].isDir) return kNoFolder;
    at = ChildFolder(at, static_cast<size_t>(i));
  }
  error = 0;
  return at;
}

}  // namespace

// Follows every component but the last: a drive letter (optional), "\\"
// or "/" as separators, and the directory part followed from the drive's
// root or its current directory. Each component is cut to 8.3, upper-cased
// and looked up among the folder's DOS names; one with a second dot names
// nothing, and wildcards are not allowed. The folder reached is read, and a
// failure to read it is the lookup's failure. The directory parts looked up
// last are kept, so that the lookups of a folder's entries one after
// another do not walk the path again.
int Locate(const char* path, Located& out) {
  EnsureKernelReady();
  std::string_view p(path);
  uint8_t letter = CurrentLetter();
  if (p.size() >= 2 && p[1] == ':') {
    const char c = static_cast<char>(p[0] & ~0x20);
    if (c < 'A' || c > 'Z') return dos::kErrPathNotFound;
    letter = static_cast<uint8_t>(c - 'A');
    p.remove_prefix(2);
  }
  const Drive& drive = DriveAt(letter);
  if (!drive.mapped) return dos::kErrPathNotFound;
  const bool absolute = !p.empty() && (p.front() == '\\' || p.front() == '/');
  if (!absolute && drive.cwdError != 0) return drive.cwdError;

  size_t lastSep = p.size();
  while (lastSep > 0 && p[lastSep - 1] != '\\' && p[lastSep - 1] != '/') --lastSep;
  out.last.assign(p.substr(lastSep));
  const std::string_view typed = lastSep == 0 ? std::string_view() : p.substr(0, lastSep - 1);
  for (const KnownDirectory& k : gRecent.known) {
    if (k.folder != kNoFolder && k.letter == letter && k.absolute == absolute && k.dirs == typed) {
      out.folder = k.folder;
      return LoadedFolder(out.folder).readError;
    }
  }

  int error = 0;
  const uint32_t at = FollowDirectories(absolute ? drive.root : drive.cwd.back(), typed, error);
  if (at == kNoFolder) return error;
  out.folder = at;
  KnownDirectory& k = gRecent.known[gRecent.next];
  gRecent.next = (gRecent.next + 1) % gRecent.known.size();
  k.letter = letter;
  k.absolute = absolute;
  k.dirs.assign(typed);
  k.folder = at;
  return LoadedFolder(out.folder).readError;
}

void ResetLookups() { gRecent = RecentDirectories(); }

}  // namespace orlix::vdos
