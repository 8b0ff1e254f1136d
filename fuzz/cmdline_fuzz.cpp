// Command-line splitting by both rule sets, into output areas and argument
// vectors of fuzzed, often small, sizes, and the Windows program-name skip.
// The areas are allocated to their exact sizes, so the address sanitizer
// reports any byte written past them; the results are checked for sense.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "cmdline.h"

namespace {

using orlix::cmdline::Rules;

void CheckSplit(Rules rules, const std::string& text, size_t outCap, int argvCap) {
  std::vector<char> out(outCap);
  std::vector<char*> argv(static_cast<size_t>(argvCap));
  const int n = orlix::cmdline::Split(rules, text.data(), text.size(), out.data(), outCap,
                                      argv.data(), argvCap);
  if (n < 0) {
    if (n != -1 || (argvCap > 0 && argv[0] != nullptr)) abort();
    return;
  }
  if (n >= argvCap || argv[static_cast<size_t>(n)] != nullptr) abort();
  // Each argument lies inside out, terminated there, after the one before.
  const char* next = out.data();
  const char* end = out.data() + outCap;
  for (int i = 0; i < n; ++i) {
    const char* a = argv[static_cast<size_t>(i)];
    if (a < next || a >= end) abort();
    const void* nul = memchr(a, '\0', static_cast<size_t>(end - a));
    if (nul == nullptr) abort();
    next = static_cast<const char*>(nul) + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const size_t outCap = fdp.ConsumeIntegralInRange<size_t>(0, 300);
  const int argvCap = fdp.ConsumeIntegralInRange<int>(0, 40);
  const std::string text = fdp.ConsumeRemainingBytesAsString();

  CheckSplit(Rules::Dos, text, outCap, argvCap);
  CheckSplit(Rules::Win32, text, outCap, argvCap);

  // The program name is read from a NUL-terminated line of exact size.
  std::vector<char> line(text.begin(), text.end());
  line.push_back('\0');
  const size_t skip = orlix::cmdline::SkipProgramName(line.data());
  if (skip > strlen(line.data())) abort();
  if (orlix::cmdline::SkipProgramName(nullptr) != 0) abort();
  return 0;
}
