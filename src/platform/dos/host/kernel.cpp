// The rest of kernel.h over POSIX: drives and current directories, files,
// the standard handles, the command tail, the environment and the exit.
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

#include "platform/dos/host/state.h"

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

int DosErrorOf(int hostErrno) {
  switch (hostErrno) {
    case ENOENT: return dos::kErrFileNotFound;
    case ENOTDIR: return dos::kErrPathNotFound;
    case EMFILE:
    case ENFILE: return dos::kErrTooManyOpenFiles;
    default: return dos::kErrAccessDenied;
  }
}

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
  if (::stat(hostPath.c_str(), &st) != 0) return DosErrorOf(errno);
  if (!S_ISREG(st.st_mode)) return dos::kErrAccessDenied;
  fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return DosErrorOf(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    fd = -1;
    return dos::kErrAccessDenied;
  }
  return 0;
}

bool IsHandle(const State& s, uint16_t handle) {
  return handle < kStandardHandles || s.handles.count(handle) != 0;
}

}  // namespace

void SetCommandTail(std::string_view tail) {
  State& s = Kernel();
  s.tail.assign(tail.substr(0, kTailLimit));
  s.tail += '\r';
}

}  // namespace orlix::vdos

namespace orlix::dos {

uint8_t GetCurrentDrive() { return vdos::Kernel().current; }

int GetCurrentDirectory(uint8_t drive, char out[64]) {
  vdos::State& s = vdos::Kernel();
  const int letter = drive == 0 ? s.current : drive - 1;
  if (letter >= vdos::kDriveCount || !s.drives[letter].mapped) return kErrInvalidDrive;
  const vdos::Drive& d = s.drives[letter];
  if (d.cwdError != 0) return d.cwdError;
  std::string path;
  for (size_t i = 1; i < d.cwd.size(); ++i) {
    const vdos::Folder& above = *s.folders[d.cwd[i - 1]];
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

// Opens an existing file for reading: the path is looked up as every DOS
// path is. Only a regular host file opens; a folder (a drive's root
// included), a device, a FIFO or a socket is refused with access denied, so
// that reading a template file can never wait on a device or a writer.
int Open(const char* path, uint8_t mode, uint16_t& handle) {
  vdos::State& s = vdos::Kernel();
  if ((mode & 0x07) != 0) return kErrAccessDenied;
  vdos::Located at;
  if (const int rc = vdos::Locate(path, at); rc != 0) return rc;
  const vdos::Folder& f = vdos::LoadedFolder(at.folder);
  if (at.last.empty() && f.isRoot && vdos::EndsInSeparator(path)) return kErrAccessDenied;
  if (at.last.empty() || pathsplit::HasWildcard(at.last)) return kErrFileNotFound;
  if (at.last == "." || at.last == "..") return kErrAccessDenied;
  const long i = vdos::FindEntry(f, vdos::PatternFcb(at.last));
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
  s.handles.insert(fd);
  handle = static_cast<uint16_t>(fd);
  return 0;
}

int Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& got) {
  got = 0;
  if (!vdos::IsHandle(vdos::Kernel(), handle)) return kErrInvalidHandle;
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
  vdos::State& s = vdos::Kernel();
  if (handle < vdos::kStandardHandles) return 0;
  if (s.handles.erase(handle) == 0) return kErrInvalidHandle;
  ::close(handle);
  return 0;
}

// Writes all of buffer, however the host splits it. A host disk with no
// room left ends the write as a full disk ends DOS's: fewer bytes written,
// and no error. Any other failure is an error, after what got out before it.
int Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& written) {
  written = 0;
  if (handle >= vdos::kStandardHandles) {
    return vdos::IsHandle(vdos::Kernel(), handle) ? kErrAccessDenied : kErrInvalidHandle;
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
  const vdos::State& s = vdos::Kernel();
  return {static_cast<uint8_t>(s.tail.size() - 1), s.tail.c_str()};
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
