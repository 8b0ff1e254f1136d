// The memo of the last "ctime" text, on a fuzzed format with fixed text
// before and after it and a fuzzed run of times (steps of a few seconds, of
// up to a day, of any size, and instants anywhere, forward and back): every
// text that the memo gives must be the platform's whole text of its time,
// with the fixed text around it, cut where a work area ends.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "format/timetext.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "EST5EDT", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const std::string format = fdp.ConsumeRandomLengthString(orlix::profile::kWorkArea - 1);
  const std::string beside(orlix::kTimeTextBeside, '=');
  const size_t before = fdp.ConsumeIntegralInRange<size_t>(0, beside.size());
  const size_t after = fdp.ConsumeIntegralInRange<size_t>(0, beside.size() - before);
  static orlix::TimeText memo;
  memo.format.Assign(format);
  memo.before = std::string_view(beside.data(), before);
  memo.after = std::string_view(beside.data(), after);
  memo.set = false;
  constexpr int64_t kEarliest = -200000;
  constexpr int64_t kLatest = 5000000000;
  orlix::Time t = fdp.ConsumeIntegralInRange<int64_t>(kEarliest, kLatest);
  while (fdp.remaining_bytes() > 0) {
    switch (fdp.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: t += fdp.ConsumeIntegralInRange<int>(-3, 3) * 2; break;
      case 1: t += fdp.ConsumeIntegralInRange<int>(-4000, 90000); break;
      case 2: t += fdp.ConsumeIntegral<int32_t>(); break;
      default: t = fdp.ConsumeIntegralInRange<int64_t>(kEarliest, kLatest); break;
    }
    orlix::CurrentEntry.Status.st_ctime = t;
    orlix::WorkArea out;
    orlix::AppendTimeText(memo, out);
    char whole[256];
    const size_t n =
        orlix::rt::StrFTime(whole, sizeof whole, memo.format.c_str(), orlix::rt::LocalTime(t));
    const std::string want = (std::string(memo.before) + std::string(whole, n) +
                              std::string(memo.after))
                                 .substr(0, orlix::profile::kWorkArea - 1);
    if (out.view() != want) abort();
  }
  return 0;
}
