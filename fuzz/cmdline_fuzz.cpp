// Command-line splitting by both rule sets, into output areas and argument
// vectors of fuzzed, often small, sizes, and the Windows program-name skip.
// The areas are allocated to their exact sizes, so the address sanitizer
// reports any byte written past them; the results are checked for sense.
// And the host start-up's round trip: host arguments (split from the input
// at its NULs) that a DOS tail can carry, made into a tail as the virtual
// DOS's start-up makes it and split by the DOS rules, come back as they
// were; an empty argument comes back as none, as DOS's empty quotes give.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/common/cmdline.h"
#include "platform/dos/host/vdos.h"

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

void CheckTailRoundTrip(const std::string& text) {
  std::vector<std::string> args;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string_view> carried;
  std::vector<std::string> expected;
  for (const std::string& a : args) {
    if (!orlix::vdos::TailCanCarry(a)) continue;
    carried.push_back(a);
    if (!a.empty()) expected.push_back(a);
  }
  const std::string tail = orlix::vdos::HostCommandTail(carried);
  std::vector<char> out(tail.size() + 1);
  std::vector<char*> argv(expected.size() + 1);
  const int n = orlix::cmdline::Split(Rules::Dos, tail.data(), tail.size(), out.data(), out.size(),
                                      argv.data(), static_cast<int>(argv.size()));
  if (n != static_cast<int>(expected.size())) abort();
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i] != argv[i]) abort();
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

  CheckTailRoundTrip(text);
  return 0;
}
