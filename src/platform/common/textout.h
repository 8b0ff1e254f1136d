// A DOS text stream for output: every line feed goes out as carriage return
// and line feed. Writes are gathered in a small buffer and handed to the
// platform's raw write in blocks.
#pragma once

#include <stddef.h>

#include <string_view>

namespace orlix {

class TextOutput {
 public:
  // Writes a block of bytes to the stream's handle; the stream does not test
  // whether it succeeded.
  using RawWrite = void (*)(int handle, const char* bytes, size_t count);

  constexpr TextOutput(RawWrite write, int handle) : write_(write), handle_(handle) {}

  void Write(std::string_view text);
  void Flush();

 private:
  void Put(char c) {
    if (used_ == sizeof buf_) Flush();
    buf_[used_++] = c;
  }

  RawWrite write_;
  int handle_;
  size_t used_ = 0;
  char buf_[512] = {};
};

}  // namespace orlix
