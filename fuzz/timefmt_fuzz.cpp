// The TZ reader on arbitrary text, and time formatting with a fuzzed
// format, fuzzed broken-down time fields (out of range included) and a
// fuzzed, often small, maximum, in both "%x" forms. The output area is
// allocated to exactly max bytes, and what it receives is the first max - 1
// characters of the text that an area with room for all of it receives.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/common/timefmt.h"
#include "platform/common/zone.h"

namespace {

int Field(FuzzedDataProvider& fdp) {
  // Mostly near the field's range, sometimes anything at all.
  if (fdp.ConsumeBool()) return fdp.ConsumeIntegralInRange<int>(-2, 400);
  return fdp.ConsumeIntegral<int>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  const std::string tz = fdp.ConsumeRandomLengthString(40);
  orlix::zone::Zone zone{18000, true, "EST", "EDT"};
  const orlix::zone::Zone defaults = zone;
  if (!orlix::zone::ParseTz(tz.c_str(), zone) && memcmp(&zone, &defaults, sizeof zone) != 0)
    abort();
  if (zone.standardName[3] != '\0' || zone.daylightName[3] != '\0') abort();

  orlix::Tm t;
  t.tm_sec = Field(fdp);
  t.tm_min = Field(fdp);
  t.tm_hour = Field(fdp);
  t.tm_mday = Field(fdp);
  t.tm_mon = Field(fdp);
  t.tm_year = Field(fdp);
  t.tm_wday = Field(fdp);
  t.tm_yday = Field(fdp);
  t.tm_isdst = Field(fdp);
  const size_t max = fdp.ConsumeIntegralInRange<size_t>(0, 300);
  const std::string format = fdp.ConsumeRemainingBytesAsString();

  for (const auto form : {orlix::timefmt::XForm::Dos, orlix::timefmt::XForm::Win32}) {
    std::vector<char> out(max);
    const size_t n = orlix::timefmt::Format(out.data(), max, format.c_str(), t, form, zone);
    if (max == 0) {
      if (n != 0) abort();
      continue;
    }
    if (n >= max || out[n] != '\0') abort();
    // Every conversion gives a few dozen characters at most.
    const size_t room = 64 * format.size() + 64;
    std::vector<char> whole(room);
    const size_t all = orlix::timefmt::Format(whole.data(), room, format.c_str(), t, form, zone);
    if (all + 1 >= room) abort();
    if (n != std::min(all, max - 1) || memcmp(out.data(), whole.data(), n) != 0) abort();
  }
  return 0;
}
