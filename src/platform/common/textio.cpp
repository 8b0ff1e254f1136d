/*
 * Line feeds gain a carriage return; the last partial block waits for Flush.
 */
#include "platform/common/textout.h"

namespace orlix {

void TextOutput::Write(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') Put('\r');
    Put(c);
  }
}

void TextOutput::Flush() {
  if (used_ != 0) write_(handle_, buf_, used_);
  used_ = 0;
}

}  // namespace orlix
