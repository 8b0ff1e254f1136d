// The standard streams of orlix32 and the template file, over WriteFile,
// CreateFileA and ReadFile.
//
// Ordinary hosted C++ over KERNEL32. Standard output goes out in large
// blocks; standard error goes out with each report, after the output
// before it.
#include <windows.h>

#include "platform/common/textout.h"
#include "platform/services.h"
#include "platform/win32/runtime.h"

namespace orlix::rt {
namespace {

// Hands a block to the standard handle; 1 is output, 2 is error. A console
// write may take fewer bytes than it was given, so the rest goes again; a
// write that fails, or takes nothing, fails the block. A program with no
// such handle has nowhere to write it, which is a failure too.
bool WriteHandle(int handle, const char* bytes, size_t count) {
  const HANDLE h = GetStdHandle(handle == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) {
    SetErrorFromWin32(ERROR_INVALID_HANDLE);
    return false;
  }
  while (count > 0) {
    DWORD done = 0;
    if (!WriteFile(h, bytes, static_cast<DWORD>(count), &done, nullptr)) {
      SetErrorFromWin32(GetLastError());
      return false;
    }
    if (done == 0) {
      SetErrorFromWin32(ERROR_DISK_FULL);
      return false;
    }
    bytes += done;
    count -= done;
  }
  return true;
}

// Standard output in blocks of 64 KiB: the system is called once a block,
// not once a line.
constinit TextOutput<64 * 1024, WriteHandle, 1> gOut;
constinit TextOutput<512, WriteHandle, 2> gErr;

}  // namespace

bool WriteOut(std::string_view text) { return gOut.Write(text); }

bool FlushOut() { return gOut.Flush(); }

// Standard error is not buffered beyond the call: a report stands on its
// own, after every line listed before it.
void WriteErr(std::string_view text) {
  gOut.Flush();
  gErr.Write(text);
  gErr.Flush();
}

[[noreturn]] void Exit(int status) {
  if (!gOut.Flush() && status == 0) status = 1;
  gErr.Flush();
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
