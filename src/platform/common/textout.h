// A DOS text stream for output, the one place where a line feed becomes
// carriage return and line feed. Text is gathered in a buffer that the
// stream is given and handed to the platform's raw write a block at a time.
//
// The first block that the raw write does not take whole fails the stream
// for good: from then on nothing is written, every call answers false, and
// the error number is what that raw write left.
#pragma once

#include <stddef.h>

#include <string_view>

namespace orlix {

class TextOutput {
 public:
  // Writes count bytes to the handle; false, with the error number set,
  // when they did not all go out.
  using RawWrite = bool (*)(int handle, const char* bytes, size_t count);

  constexpr TextOutput(RawWrite write, int handle, char* buffer, size_t capacity)
      : write_(write), handle_(handle), buf_(buffer), cap_(capacity) {}

  // Takes text, every LF as CR LF, writing out each block that fills; false
  // when the stream has failed, here or before.
  bool Write(std::string_view text);
  // Writes out what the buffer holds; false when the stream has failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  void Put(const char* bytes, size_t count);

  RawWrite write_;
  int handle_;
  char* buf_;
  size_t cap_;
  size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace orlix
