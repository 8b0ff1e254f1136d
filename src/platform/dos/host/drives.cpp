// The drive table: mapping and current directories.
//
// ORLIX_DRIVE_<letter>=/host/dir maps a drive; without any such variable C:
// is the host root. The current drive is the mapped drive whose folder holds
// the host's current directory (the deepest one; the lower letter where two
// are equally deep), at that directory; every other drive is at its root.
// Where no drive holds it, C: is current at its root, or the lowest mapped
// letter where C: is not mapped.
#include "platform/dos/host/drives.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/dos/host/folders.h"
#include "platform/dos/host/setup.h"
#include "platform/dos/host/vdos.h"

namespace orlix::vdos {
namespace {

// DOS keeps a current directory of at most 63 characters.
constexpr size_t kCurrentDirectory = 63;

struct DriveTable {
  bool ready = false;
  Drive drives[kDriveCount];
  uint8_t current = 2;     // C:
  std::string setupError;  // the first set-up mistake found, empty when none
};

DriveTable gTable;

// A drive's host folder: absolute and free of symlinks where the host can
// resolve it, so that it compares with the host's current directory.
std::string CanonicalRoot(const char* value) {
  char resolved[PATH_MAX];
  std::string root = realpath(value, resolved) != nullptr ? resolved : value;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

void MapDrive(Drive& drive, std::string hostRoot) {
  drive.mapped = true;
  drive.root = AddRootFolder(hostRoot);
  drive.hostRoot = std::move(hostRoot);
  drive.cwd = {drive.root};
  KeepOnCurrentPath(drive.root);
}

// Whether the host folder root contains path (or is it); "/" contains
// everything.
bool HostFolderContains(const std::string& root, const std::string& path) {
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
    KeepOnCurrentPath(drive.cwd.back());
  }
  return CurrentFolder::kReached;
}

// Keeps the first set-up mistake; the drives are made all the same, so that
// the kernel serves whatever can be served.
void Note(DriveTable& t, std::string problem) {
  if (t.setupError.empty()) t.setupError = std::move(problem);
}

// Maps the drive of every ORLIX_DRIVE_<letter> that names a folder, or C:
// as the host root where none is set.
void MapDrives(DriveTable& t) {
  Note(t, InvalidDriveVariable(environ));
  bool any = false;
  for (int letter = 0; letter < kDriveCount; ++letter) {
    const std::string name = std::string(kDriveVariablePrefix) + static_cast<char>('A' + letter);
    const char* value = getenv(name.c_str());
    if (value == nullptr) continue;
    Note(t, DriveValueProblem(name, value));
    if (value[0] == '\0') continue;
    MapDrive(t.drives[letter], CanonicalRoot(value));
    any = true;
  }
  if (!any) MapDrive(t.drives[2], "/");
}

// The current drive is the one whose folder holds the host's current
// directory most closely. Where none holds it, C: is current at its root,
// or, where C: is no drive, the lowest mapped letter at its root: the
// current drive is always a drive the user mapped (or the host root as C:
// where none is mapped), never a letter that fails every service.
void Initialise(DriveTable& t) {
  t.ready = true;
  MapDrives(t);
  char buffer[PATH_MAX];
  const std::string cwd = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
  int best = -1;
  int lowest = -1;
  int spare = -1;
  for (int letter = 0; letter < kDriveCount; ++letter) {
    const Drive& d = t.drives[letter];
    if (!d.mapped) {
      if (spare < 0 && letter >= 2) spare = letter;
      continue;
    }
    if (lowest < 0) lowest = letter;
    if (!cwd.empty() && HostFolderContains(d.hostRoot, cwd) &&
        (best < 0 || d.hostRoot.size() > t.drives[best].hostRoot.size())) {
      best = letter;
    }
  }
  if (best >= 0) {
    t.current = static_cast<uint8_t>(best);
    Note(t, CurrentFolderProblem(SetCurrentDirectory(t.drives[best], cwd), best, spare));
  } else {
    t.current = static_cast<uint8_t>(t.drives[2].mapped ? 2 : lowest);
  }
}

}  // namespace

bool gKernelReady = false;

void MakeKernelReady() {
  if (!gTable.ready) Initialise(gTable);
  gKernelReady = true;
}

const Drive& DriveAt(uint8_t letter) { return gTable.drives[letter]; }

uint8_t CurrentLetter() { return gTable.current; }

void ResetDrives() {
  gKernelReady = false;
  gTable = DriveTable();
}

std::string_view SetUpError() {
  EnsureKernelReady();
  return gTable.setupError;
}

}  // namespace orlix::vdos

namespace orlix::dos {

uint8_t GetCurrentDrive() {
  vdos::EnsureKernelReady();
  return vdos::CurrentLetter();
}

int GetCurrentDirectory(uint8_t drive, char out[64]) {
  vdos::EnsureKernelReady();
  const int letter = drive == 0 ? vdos::CurrentLetter() : drive - 1;
  if (letter >= vdos::kDriveCount || !vdos::DriveAt(static_cast<uint8_t>(letter)).mapped)
    return kErrInvalidDrive;
  const vdos::Drive& d = vdos::DriveAt(static_cast<uint8_t>(letter));
  if (d.cwdError != 0) return d.cwdError;
  std::string path;
  for (size_t i = 1; i < d.cwd.size(); ++i) {
    const vdos::Folder& above = vdos::FolderAt(d.cwd[i - 1]);
    for (const vdos::Entry& e : above.entries) {
      if (e.child == d.cwd[i]) {
        if (!path.empty()) path += '\\';
        path += e.dosName;
        break;
      }
    }
  }
  // The path was checked against DOS's 63 characters when it was set.
  const size_t n = path.size() < 63 ? path.size() : 63;
  memcpy(out, path.data(), n);
  out[n] = '\0';
  return 0;
}

}  // namespace orlix::dos
