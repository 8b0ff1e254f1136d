// The standard streams of orlix32 and the template file, over WriteFile,
// CreateFileA and ReadFile.
//
// Ordinary hosted C++ over KERNEL32. Standard output goes out in large
// blocks; standard error goes out with each report, after the output
// before it.
#include <windows.h>

#include <string.h>

#include "platform/common/textout.h"
#include "platform/services.h"
#include "platform/win32/runtime.h"

namespace orlix::rt {
namespace {

// Hands a block to the standard handle; 1 is output, 2 is error. Large
// blocks go out in pieces, since a console write may take fewer bytes than
// it was given.
void RawWrite(int handle, const char* bytes, size_t count) {
  const HANDLE h = GetStdHandle(handle == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return;
  while (count > 0) {
    DWORD done = 0;
    if (!WriteFile(h, bytes, static_cast<DWORD>(count), &done, nullptr) || done == 0) return;
    bytes += done;
    count -= done;
  }
}

// Standard output in blocks of 64 KiB: the text between line feeds is
// copied whole, each line feed goes out as CR LF, and the system is called
// once a block, not once a line.
class BlockOutput {
 public:
  void Write(std::string_view text) {
    while (!text.empty()) {
      const void* lf = memchr(text.data(), '\n', text.size());
      const size_t run = lf ? static_cast<const char*>(lf) - text.data() : text.size();
      Put(text.data(), run);
      if (lf == nullptr) return;
      Put("\r\n", 2);
      text.remove_prefix(run + 1);
    }
  }
  void Flush() {
    if (used_ != 0) RawWrite(1, buf_, used_);
    used_ = 0;
  }

 private:
  void Put(const char* bytes, size_t count) {
    while (count > 0) {
      if (used_ == sizeof buf_) Flush();
      const size_t n = count < sizeof buf_ - used_ ? count : sizeof buf_ - used_;
      memcpy(buf_ + used_, bytes, n);
      used_ += n;
      bytes += n;
      count -= n;
    }
  }

  size_t used_ = 0;
  char buf_[64 * 1024];
};

BlockOutput gOut;
TextOutput gErr(RawWrite, 2);

}  // namespace

void WriteOut(std::string_view text) { gOut.Write(text); }

void WriteOutLine(std::string_view text) { gOut.Write(text); }

// Standard error is not buffered beyond the call: a report stands on its
// own, after every line listed before it.
void WriteErr(std::string_view text) {
  gOut.Flush();
  gErr.Write(text);
  gErr.Flush();
}

void FlushStreams() {
  gOut.Flush();
  gErr.Flush();
}

[[noreturn]] void Exit(int status) {
  FlushStreams();
  ExitProcess(static_cast<UINT>(status));
}

// ---- The template file -------------------------------------------------------

bool TextFile::Open(const char* path) {
  Close();
  const HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<uintptr_t>(h);
  open_ = true;
  eof_ = failed_ = false;
  pos_ = len_ = 0;
  return true;
}

bool TextFile::Fill() {
  if (!open_) return false;
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buf_, sizeof buf_, &got, nullptr)) {
    SetErrorFromWin32(GetLastError());
    failed_ = true;
    return false;
  }
  pos_ = 0;
  len_ = got;
  return got != 0;
}

void TextFile::Close() {
  if (open_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  open_ = false;
  handle_ = 0;
}

}  // namespace orlix::rt
