// Path splitting with the DOS and the Windows limits, and with small fuzzed
// ones: each part goes into an area of exactly its limit plus the
// terminator, so the address sanitizer reports any byte written past it.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "pathsplit_limits.h"
#include "platform/common/pathsplit.h"

namespace {

using orlix::pathsplit::Limits;

void CheckSplit(const Limits& limits, const std::string& path, bool someNull) {
  std::vector<char> drive(limits.drive + 1, '#');
  std::vector<char> dir(limits.dir + 1, '#');
  std::vector<char> name(limits.name + 1, '#');
  std::vector<char> ext(limits.ext + 1, '#');
  orlix::pathsplit::Split(limits, path.c_str(), drive.data(), someNull ? nullptr : dir.data(),
                          name.data(), someNull ? nullptr : ext.data());
  if (memchr(drive.data(), '\0', drive.size()) == nullptr ||
      memchr(name.data(), '\0', name.size()) == nullptr)
    abort();
  if (!someNull && (memchr(dir.data(), '\0', dir.size()) == nullptr ||
                    memchr(ext.data(), '\0', ext.size()) == nullptr))
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const bool someNull = fdp.ConsumeBool();
  Limits small;
  small.input = fdp.ConsumeIntegralInRange<size_t>(0, 16);
  small.drive = fdp.ConsumeIntegralInRange<size_t>(0, 4);
  small.dir = fdp.ConsumeIntegralInRange<size_t>(0, 8);
  small.name = fdp.ConsumeIntegralInRange<size_t>(0, 8);
  small.ext = fdp.ConsumeIntegralInRange<size_t>(0, 4);
  // The path as a NUL-terminated text of exact size (a NUL inside ends it).
  const std::string path = fdp.ConsumeRemainingBytesAsString();

  CheckSplit(orlix_fuzz::kDosLimits, path, someNull);
  CheckSplit(orlix_fuzz::kWin32Limits, path, someNull);
  CheckSplit(small, path, someNull);

  std::vector<char> upper(path.begin(), path.end());
  upper.push_back('\0');
  const size_t before = strlen(upper.data());
  orlix::pathsplit::Upper(upper.data());
  if (strlen(upper.data()) != before) abort();
  return 0;
}
