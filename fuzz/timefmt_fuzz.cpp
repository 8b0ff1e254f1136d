// The TZ reader on arbitrary text, and time formatting with a fuzzed
// format, fuzzed broken-down time fields (out of range included) and a
// fuzzed, often small, maximum, in both "%x" forms. The output area is
// allocated to exactly max bytes, and what it receives is the first max - 1
// characters of the text that an area with room for all of it receives.
// The format read into steps gives the same text, first for a time with
// some fields changed and then, in the text that left, for the fuzzed one;
// and so it does after a new clock of the same day.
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

    for (int variant = 0; variant < 4; ++variant) {
      orlix::Tm before = t;
      if (variant == 0) before.tm_sec ^= 1;
      if (variant == 1) before.tm_hour = static_cast<int>(static_cast<unsigned>(t.tm_hour) + 13);
      if (variant == 2) {
        before.tm_mon = static_cast<int>(static_cast<unsigned>(t.tm_mon) - 5);
        before.tm_mday = static_cast<int>(static_cast<unsigned>(t.tm_mday) + 9);
        before.tm_isdst = !t.tm_isdst;
      }
      if (variant == 3) before = orlix::Tm{};
      orlix::timefmt::Steps steps;
      orlix::timefmt::Prepare(format.c_str(), steps);
      std::vector<char> stepped(max);
      std::vector<char> plain(max);
      const size_t first =
          orlix::timefmt::Format(stepped.data(), max, format.c_str(), steps, before, form, zone);
      if (first != orlix::timefmt::Format(plain.data(), max, format.c_str(), before, form, zone) ||
          memcmp(stepped.data(), plain.data(), first + 1) != 0)
        abort();
      const size_t again =
          orlix::timefmt::Format(stepped.data(), max, format.c_str(), steps, t, form, zone);
      if (again != n || memcmp(stepped.data(), out.data(), n + 1) != 0) abort();
      // A text written in place keeps the last one's length.
      if (steps.inPlace && again != first) abort();
    }

    // A clock in range, on the day of the steps' last text: where Reclock
    // takes it, the text is that time's whole text, and the steps go on from
    // it to the fuzzed time's.
    orlix::timefmt::Steps steps;
    orlix::timefmt::Prepare(format.c_str(), steps);
    std::vector<char> stepped(max);
    orlix::timefmt::Format(stepped.data(), max, format.c_str(), steps, t, form, zone);
    orlix::Tm clocked = t;
    clocked.tm_hour = static_cast<int>(static_cast<unsigned>(t.tm_hour) % 24);
    clocked.tm_min = static_cast<int>(static_cast<unsigned>(t.tm_min) % 60);
    clocked.tm_sec = static_cast<int>(static_cast<unsigned>(t.tm_sec) % 60);
    if (orlix::timefmt::Reclock(stepped.data(), max, steps, form, clocked.tm_hour,
                                clocked.tm_min, clocked.tm_sec)) {
      std::vector<char> want(max);
      const size_t w = orlix::timefmt::Format(want.data(), max, format.c_str(), clocked, form, zone);
      if (steps.length != w || memcmp(stepped.data(), want.data(), w) != 0) abort();
    }
    const size_t back =
        orlix::timefmt::Format(stepped.data(), max, format.c_str(), steps, t, form, zone);
    if (back != n || memcmp(stepped.data(), out.data(), n + 1) != 0) abort();
  }
  return 0;
}
