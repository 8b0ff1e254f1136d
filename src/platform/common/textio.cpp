#include "platform/common/bstring.h"
#include "platform/common/textout.h"

namespace orlix {

// Each run up to a line feed is copied whole. A run that fits the buffer
// with its CR LF, as a listing line does, is stored in one piece; any
// other goes in as much as each block takes.
bool TextOutput::Write(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && !failed_) {
    const char* const lf = bytes::Find(p, static_cast<size_t>(end - p), '\n');
    const size_t run = static_cast<size_t>((lf != nullptr ? lf : end) - p);
    if (lf != nullptr && run + 2 <= cap_ - used_) {
      char* const to = buf_ + used_;
      bytes::Copy(to, p, run);
      to[run] = '\r';
      to[run + 1] = '\n';
      used_ += run + 2;
    } else {
      Put(p, run);
      if (lf == nullptr) break;
      Put("\r\n", 2);
    }
    p = lf + 1;
  }
  return !failed_;
}

bool TextOutput::Flush() {
  if (!failed_ && used_ != 0) failed_ = !write_(handle_, buf_, used_);
  used_ = 0;
  return !failed_;
}

// Copies bytes into the buffer, writing it out each time it fills; stops
// when the stream fails.
void TextOutput::Put(const char* bytes, size_t count) {
  while (count > 0 && !failed_) {
    if (used_ == cap_ && !Flush()) return;
    const size_t room = cap_ - used_;
    const size_t piece = count < room ? count : room;
    bytes::Copy(buf_ + used_, bytes, piece);
    used_ += piece;
    bytes += piece;
    count -= piece;
  }
}

}  // namespace orlix
