// The DOS build's full-path rule with a fuzzed drive letter, current
// directory (or none) and path, into an area of a fuzzed, often small,
// capacity. The area is allocated to its exact size; a failed resolution
// must leave it as it was, a successful one must fit it.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/dos/fullpath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  // The caller passes a letter: the typed one, or 'A' + the current drive.
  const char letter = static_cast<char>('A' + fdp.ConsumeIntegralInRange<int>(0, 25));
  const char drive = fdp.ConsumeBool() ? static_cast<char>(letter - 'A' + 'a') : letter;
  const bool haveCurrent = fdp.ConsumeIntegralInRange<int>(0, 7) != 0;
  const size_t cap = fdp.ConsumeIntegralInRange<size_t>(0, 300);
  const std::string current = fdp.ConsumeRandomLengthString(300);
  const std::string rest = fdp.ConsumeRemainingBytesAsString();

  std::vector<char> out(cap, '#');
  const std::vector<char> before = out;
  const orlix::rt::Resolution r = orlix::rt::ResolvePath(
      drive, haveCurrent ? current.c_str() : nullptr, rest.c_str(), out.data(), cap);
  if (r == orlix::rt::Resolution::Ok) {
    const void* nul = memchr(out.data(), '\0', cap);
    if (nul == nullptr) abort();
    const size_t length = static_cast<size_t>(static_cast<const char*>(nul) - out.data());
    if (length < 3 || out[0] != drive || out[1] != ':' || (out[2] != '\\' && out[2] != '/'))
      abort();
  } else if (out != before) {
    abort();
  }
  return 0;
}
