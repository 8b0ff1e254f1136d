// The rest of kernel.h over POSIX: files, the standard handles, the command
// tail, the environment and the exit; and Reset, which every part of the
// virtual DOS's state goes through.
//
// Handles are host descriptors: 0-2 are the host's standard streams, every
// other one a regular file opened for reading through Open. The kernel
// reads only: an open for writing is refused as a read-only disk refuses it.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>

#include "platform/common/pathsplit.h"
#include "platform/dos/host/drives.h"
#include "platform/dos/host/folderread.h"
#include "platform/dos/host/folders.h"
#include "platform/dos/host/hosterror.h"
#include "platform/dos/host/lookup.h"
#include "platform/dos/host/search.h"
#include "platform/dos/host/stamps.h"
#include "platform/dos/host/status.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ORLIX_LEAK_CHECKED 1
#endif
#endif
#if !defined(ORLIX_LEAK_CHECKED) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__))
#define ORLIX_LEAK_CHECKED 1
#endif
#if ORLIX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace orlix::vdos {
namespace {

constexpr int kStandardHandles = 3;
constexpr size_t kTailLimit = 127;

// The files the program opened, and its command tail.
struct Files {
  std::string tail = "\r";
  std::set<int> handles;  // host descriptors opened through Open
};

Files gFiles;

bool EndsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// Opens a host file for reading if it is a regular file. The status is
// asked before the open, so that a device is never opened at all (opening
// some has effects of its own), and again of the open descriptor, since the
// name may have come to mean another file in between; the open does not
// wait, as one of a FIFO without a writer would, and the descriptor reads
// in the usual blocking way once it is known to be a file.
int OpenRegularFile(const std::string& hostPath, int& fd) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return DosErrorOf(errno, Asked::kFile);
  if (!S_ISREG(st.st_mode)) return dos::kErrAccessDenied;
  fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return DosErrorOf(errno, Asked::kFile);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    fd = -1;
    return dos::kErrAccessDenied;
  }
  return 0;
}

bool IsHandle(uint16_t handle) {
  EnsureKernelReady();
  return handle < kStandardHandles || gFiles.handles.count(handle) != 0;
}

}  // namespace

void SetCommandTail(std::string_view tail) {
  EnsureKernelReady();
  gFiles.tail.assign(tail.substr(0, kTailLimit));
  gFiles.tail += '\r';
}

// Open handles are closed first; the folders' own descriptors close as the
// folder cache lets them go.
void Reset() {
  for (int fd : gFiles.handles) close(fd);
  gFiles = Files();
  ResetSearches();
  ResetLookups();
  ResetFolderCache();
  ResetDrives();
  ResetStamps();
  ResetStatusCalls();
}

}  // namespace orlix::vdos

namespace orlix::dos {

// Opens an existing file for reading: the path is looked up as every DOS
// path is. Only a regular host file opens; a folder (a drive's root
// included), a device, a FIFO or a socket is refused with access denied, so
// that reading a template file can never wait on a device or a writer.
int Open(const char* path, uint8_t mode, uint16_t& handle) {
  vdos::EnsureKernelReady();
  if ((mode & 0x07) != 0) return kErrAccessDenied;
  vdos::Located at;
  if (const int rc = vdos::Locate(path, at); rc != 0) return rc;
  const vdos::Folder& f = vdos::LoadedFolder(at.folder);
  if (at.last.empty() && f.isRoot && vdos::EndsInSeparator(path)) return kErrAccessDenied;
  if (at.last.empty() || pathsplit::HasWildcard(at.last)) return kErrFileNotFound;
  if (pathsplit::IsDotName(at.last)) return kErrAccessDenied;
  const std::optional<vdos::Fcb> name = vdos::PatternFcb(at.last);
  const long i = name ? vdos::FindEntry(f, *name) : -1;
  if (i < 0) return kErrFileNotFound;
  const vdos::Entry& e = f.entries[i];
  if (e.isDir) return kErrAccessDenied;
  int fd = -1;
  if (const int rc = vdos::OpenRegularFile(vdos::JoinHost(f.hostPath, e.hostName), fd); rc != 0)
    return rc;
  if (fd > 0xFFFF) {
    ::close(fd);
    return kErrTooManyOpenFiles;
  }
  vdos::gFiles.handles.insert(fd);
  handle = static_cast<uint16_t>(fd);
  return 0;
}

int Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& got) {
  got = 0;
  if (!vdos::IsHandle(handle)) return kErrInvalidHandle;
  ssize_t n;
  do {
    n = ::read(handle, buffer, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return kErrAccessDenied;
  got = static_cast<uint16_t>(n);
  return 0;
}

// The standard handles stay open: the host owns them.
int Close(uint16_t handle) {
  vdos::EnsureKernelReady();
  if (handle < vdos::kStandardHandles) return 0;
  if (vdos::gFiles.handles.erase(handle) == 0) return kErrInvalidHandle;
  ::close(handle);
  return 0;
}

// Writes all of buffer, however the host splits it. A host disk with no
// room left ends the write as a full disk ends DOS's: fewer bytes written,
// and no error. Any other failure is an error, after what got out before it.
int Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& written) {
  written = 0;
  if (handle >= vdos::kStandardHandles) {
    return vdos::IsHandle(handle) ? kErrAccessDenied : kErrInvalidHandle;
  }
  const char* p = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = static_cast<uint16_t>(done);
      if (n == 0 || errno == ENOSPC || errno == EDQUOT) return 0;
      return errno == EBADF ? kErrInvalidHandle : kErrWriteFault;
    }
    done += static_cast<size_t>(n);
  }
  written = count;
  return 0;
}

CommandTail GetCommandTail() {
  vdos::EnsureKernelReady();
  const std::string& tail = vdos::gFiles.tail;
  return {static_cast<uint8_t>(tail.size() - 1), tail.c_str()};
}

const char* GetEnvironment(const char* name) { return getenv(name); }

// No DOS path names the host program; entry 0 of the argument vector is
// never read.
const char* GetProgramPath() { return ""; }

// The runtime has flushed its own buffers, and the kernel writes through
// without buffering, so nothing is pending. _exit skips the exit handlers,
// the leak sanitizer's among them, so a sanitized build runs its leak check
// here; a leak ends the program with the sanitizer's report and status.
void Exit(uint8_t code) {
#if ORLIX_LEAK_CHECKED
  __lsan_do_leak_check();
#endif
  _exit(code);
}

}  // namespace orlix::dos
