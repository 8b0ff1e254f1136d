// A DOS text stream for output, the one place where a line feed becomes
// carriage return and line feed. Text is gathered in the stream's buffer of
// Capacity bytes and handed to the platform's raw write, WriteBlock on
// Handle, a block at a time.
//
// The first block that the raw write does not take whole fails the stream
// for good: from then on nothing is written, every call answers false, and
// the error number is what that raw write left.
//
// The buffer is the stream's own and the stream a template of its block
// and its raw write, so that a stream in static storage is reached by its
// address: the DOS build's emulator takes that for much less than an access
// through a pointer. A stream starts all zero, in the program's
// uninitialised data. Write is inline; what a full block needs is not, so
// that a listing line's way through stays short.
#pragma once

#include <stddef.h>

#include <string_view>

#include "platform/common/bstring.h"

namespace orlix {

// Writes count bytes to the handle; false, with the error number set, when
// they did not all go out.
using RawWrite = bool (*)(int handle, const char* bytes, size_t count);

template <size_t Capacity, RawWrite WriteBlock, int Handle>
class TextOutput {
 public:
  // Takes text, every LF as CR LF, writing out each block that fills; false
  // when the stream has failed, here or before. A text that is one line,
  // ending in its only line feed, and that fits the buffer with its CR LF,
  // as a listing line is, is stored in one piece at once.
  bool Write(std::string_view text) {
    const size_t n = text.size();
    if (n == 0 || text[n - 1] != '\n' || n + 1 > Capacity - used_ || failed_ ||
        bytes::Find(text.data(), n - 1, '\n') != nullptr)
      return WriteRuns(text);
    StoreLine(text.data(), n - 1);
    return true;
  }

  // Writes out what the buffer holds; false when the stream has failed.
  [[gnu::noinline]] bool Flush() {
    if (!failed_ && used_ != 0) failed_ = !WriteBlock(Handle, buf_, used_);
    used_ = 0;
    return !failed_;
  }

 private:
  // A run without a line feed and CR LF after it, which the buffer has room
  // for.
  void StoreLine(const char* run, size_t count) {
    char* const to = buf_ + used_;
    bytes::Copy(to, run, count);
    to[count] = '\r';
    to[count + 1] = '\n';
    used_ += count + 2;
  }

  // Each run up to a line feed: stored in one piece with its CR LF where
  // it fits, else as much as each block takes.
  [[gnu::noinline]] bool WriteRuns(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && !failed_) {
      const char* const lf = bytes::Find(p, static_cast<size_t>(end - p), '\n');
      const size_t run = static_cast<size_t>((lf != nullptr ? lf : end) - p);
      if (lf != nullptr && run + 2 <= Capacity - used_) {
        StoreLine(p, run);
      } else {
        Put(p, run);
        if (lf == nullptr) break;
        Put("\r\n", 2);
      }
      p = lf + 1;
    }
    return !failed_;
  }

  // Copies bytes into the buffer, writing it out each time it fills; stops
  // when the stream fails.
  [[gnu::noinline]] void Put(const char* bytes, size_t count) {
    while (count > 0 && !failed_) {
      if (used_ == Capacity && !Flush()) return;
      const size_t room = Capacity - used_;
      const size_t piece = count < room ? count : room;
      bytes::Copy(buf_ + used_, bytes, piece);
      used_ += piece;
      bytes += piece;
      count -= piece;
    }
  }

  char buf_[Capacity] = {};  // first, so that it is as aligned as the stream
  size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace orlix
