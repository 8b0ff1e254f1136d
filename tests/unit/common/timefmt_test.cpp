// Time formatting: every conversion, both "%x" forms, the zone names, the
// output limit, and agreement with the host C library's strftime in the "C"
// locale for the conversions that follow it unchanged.
#include "platform/common/timefmt.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <time.h>

#include <string>

#include "platform/common/calendar.h"
#include "platform/common/zone.h"

namespace {

using orlix::Time;
using orlix::Tm;
using orlix::timefmt::XForm;
namespace calendar = orlix::calendar;
namespace timefmt = orlix::timefmt;
namespace zone = orlix::zone;

// The text by the format.
std::string FormatText(const char* format, const Tm& t, XForm x = XForm::Dos,
                const zone::Zone& z = zone::ForDos(nullptr)) {
  char out[512];
  const size_t n = timefmt::Format(out, sizeof out, format, t, x, z);
  EXPECT_EQ(n, strlen(out)) << format;
  return std::string(out);
}

Tm At(Time t) { return calendar::FromSeconds(t); }

Tm WithHour(int hour) {
  Tm t = At(788367845);
  t.tm_hour = hour;
  return t;
}

// Sunday 25 December 1994, 15:04:05, day 358 of the year.
const Tm kChristmas = At(788367845);

// Christmas with one field set to a value far out of its range.
Tm ChristmasWith(int Tm::*field, int value) {
  Tm t = kChristmas;
  t.*field = value;
  return t;
}
// Monday 5 December 1994, 09:08:07.
const Tm kDecember5 = At(786618487);

TEST(TimeFormat, Conversions) {
  const struct {
    const char* format;
    Tm t;
    const char* text;
  } cases[] = {
      {"%a", kChristmas, "Sun"},
      {"%A", kChristmas, "Sunday"},
      {"%b", kChristmas, "Dec"},
      {"%B", kChristmas, "December"},
      {"%c", kChristmas, "Sun Dec 25 15:04:05 1994"},
      {"%c", kDecember5, "Mon Dec 05 09:08:07 1994"},
      {"%d", kDecember5, "05"},
      {"%H", kDecember5, "09"},
      {"%I", kChristmas, "03"},
      {"%j", kChristmas, "359"},
      {"%j", At(0), "001"},
      {"%m", kDecember5, "12"},
      {"%m", At(0), "01"},
      {"%M", kChristmas, "04"},
      {"%p", kChristmas, "PM"},
      {"%S", kChristmas, "05"},
      {"%U", kChristmas, "52"},
      {"%W", kChristmas, "51"},
      {"%U %W", At(0), "00 00"},  // Thursday 1 January 1970: week 0 both ways
      {"%w", kChristmas, "0"},
      {"%w", kDecember5, "1"},
      {"%X", kDecember5, "09:08:07"},
      {"%y", kChristmas, "94"},
      {"%y", At(946684800), "00"},  // 2000
      {"%Y", kChristmas, "1994"},
      {"%%", kChristmas, "%"},
      {"100%%", kChristmas, "100%"},
      {"%%e", kChristmas, "%e"},
      // Not conversions here: "00", and the character is consumed.
      {"%e", kDecember5, "00"},
      {"[%q]", kChristmas, "[00]"},
      {"%E%O", kChristmas, "0000"},
      // A '%' that ends the format stands for itself.
      {"%", kChristmas, "%"},
      {"50%", kChristmas, "50%"},
      {"%%%", kChristmas, "%%"},
      {"", kChristmas, ""},
      {"plain text", kChristmas, "plain text"},
      // The built-in template's time format, and the 12-hour clock's ends.
      {"%d/%m/%y    %I:%M:%S%p", kChristmas, "25/12/94    03:04:05PM"},
      {"%I%p", WithHour(0), "12AM"},
      {"%I%p", WithHour(11), "11AM"},
      {"%I%p", WithHour(12), "12PM"},
      {"%I%p", WithHour(23), "11PM"},
      // Fields at the ends of int: the one-based numbers and the week sums
      // do not overflow.
      {"%j", ChristmasWith(&Tm::tm_yday, INT_MAX), "2147483648"},
      {"%m", ChristmasWith(&Tm::tm_mon, INT_MAX), "2147483648"},
      {"%U", ChristmasWith(&Tm::tm_yday, INT_MAX), "306783379"},
      {"%W", ChristmasWith(&Tm::tm_yday, INT_MAX), "306783378"},
      {"%U", ChristmasWith(&Tm::tm_wday, INT_MIN), "306783430"},
      {"%W", ChristmasWith(&Tm::tm_wday, INT_MAX), "52"},
      // Two-digit conversions of values beyond two digits.
      {"%d", ChristmasWith(&Tm::tm_mday, 100), "100"},
      {"%H", ChristmasWith(&Tm::tm_hour, -5), "-05"},
      {"%M|%S", ChristmasWith(&Tm::tm_min, INT_MIN), "-2147483648|05"},
      // Both sides of where two digits stop sufficing, for the conversions
      // whose value is worked out from the field.
      {"%m", ChristmasWith(&Tm::tm_mon, 98), "99"},
      {"%m", ChristmasWith(&Tm::tm_mon, 99), "100"},
      {"%m", ChristmasWith(&Tm::tm_mon, -1), "00"},
      {"%m", ChristmasWith(&Tm::tm_mon, -2), "-01"},
      {"%y", ChristmasWith(&Tm::tm_year, -1900), "00"},
      {"%y", ChristmasWith(&Tm::tm_year, -1901), "99"},
      {"%y", ChristmasWith(&Tm::tm_year, INT_MAX), "47"},
      {"%y", ChristmasWith(&Tm::tm_year, INT_MIN), "52"},
      {"%I", ChristmasWith(&Tm::tm_hour, 25), "01"},
      {"%I", ChristmasWith(&Tm::tm_hour, -1), "-01"},
      {"%I", ChristmasWith(&Tm::tm_hour, -12), "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.t), c.text) << c.format;
}

TEST(TimeFormat, DateForms) {
  const struct {
    XForm x;
    Tm t;
    const char* text;
  } cases[] = {
      {XForm::Dos, kDecember5, "Mon Dec 5, 1994"},
      {XForm::Dos, kChristmas, "Sun Dec 25, 1994"},
      {XForm::Win32, kDecember5, "Mon Dec 05"},
      {XForm::Win32, kChristmas, "Sun Dec 25"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText("%x", c.t, c.x), c.text);
}

TEST(TimeFormat, ZoneNames) {
  const zone::Zone est = zone::ForDos("EST5EDT");
  const zone::Zone win = zone::ForWin32(nullptr, 18000, true);
  const Time january = 790257600;  // 1995-01-16 12:00:00 UTC
  const Time july = 805896000;     // 1995-07-16 12:00:00 UTC
  const struct {
    zone::Zone z;
    Time t;
    const char* text;
  } cases[] = {
      {est, january, "07:00 EST"},
      {est, july, "08:00 EDT"},
      {zone::ForDos("GMT0"), july, "12:00 GMT"},
      {zone::ForDos(nullptr), july, "08:00 EDT"},
      {win, january, "07:00 "},
      {win, july, "08:00 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatText("%H:%M %Z", zone::ToLocal(c.t, c.z), XForm::Dos, c.z), c.text) << c.t;
}

// A time before 1970 in the DOS build, through the built-in template's
// format.
TEST(TimeFormat, ClampedTimeInDefaultFormat) {
  const Tm t = zone::ToLocal(0, zone::ForDos(nullptr));
  EXPECT_EQ(FormatText("%d/%m/%y    %I:%M:%S%p", t), "01/01/70    12:00:00AM");
  EXPECT_EQ(FormatText("%c %x", t), "Thu Jan 01 00:00:00 1970 Thu Jan 1, 1970");
}

// The result is always the first max - 1 characters of the full text, an
// overflowing conversion copied as far as it fits.
TEST(TimeFormat, OutputLimit) {
  std::string months, monthsCut;
  for (int i = 0; i < 40; ++i) {
    months += "%B";
    monthsCut += "December";
  }
  monthsCut.resize(255);  // 31 whole names and "Decembe"
  const std::string letters(300, 'a');
  const struct {
    std::string format;
    size_t max;
    std::string text;
  } cases[] = {
      {months, 256, monthsCut},
      {letters, 256, std::string(255, 'a')},
      {std::string(255, 'b'), 256, std::string(255, 'b')},
      {"%Y", 3, "19"},
      {"%Y", 5, "1994"},
      {"%c", 12, "Sun Dec 25 "},
      {"ab%%", 3, "ab"},
      {"%Y", 1, ""},
      // Two digits where the area has room for one, and for none.
      {"%d", 2, "2"},
      {"x%M", 3, "x0"},
      {"xy%S", 3, "xy"},
      // Many conversions in one format.
      {"x%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-%d-", 256,
       "x25-25-25-25-25-25-25-25-25-25-25-25-25-25-25-25-"},
  };
  for (const auto& c : cases) {
    const std::string& want = c.text;
    std::string out(c.max + 8, '#');
    const size_t n = timefmt::Format(out.data(), c.max, c.format.c_str(), kChristmas, XForm::Dos,
                                     zone::ForDos(nullptr));
    EXPECT_EQ(n, want.size()) << c.format;
    EXPECT_EQ(std::string(out.data()), want) << c.format;
    // Nothing written past the area.
    EXPECT_EQ(out.substr(c.max), std::string(8, '#')) << c.format;
  }
  char untouched[4] = {'x', 'y', 'z', '\0'};
  EXPECT_EQ(timefmt::Format(untouched, 0, "%Y", kChristmas, XForm::Dos, zone::ForDos(nullptr)),
            0u);
  EXPECT_STREQ(untouched, "xyz");
}

// Fields out of their ranges never reach past the name tables.
TEST(TimeFormat, OutOfRangeNames) {
  Tm t = kChristmas;
  t.tm_wday = 9;
  t.tm_mon = -1;
  EXPECT_EQ(FormatText("%a %A %b %B", t), "? ? ? ?");
}

// Each conversion that the C library's "C" locale gives as we do, over a
// spread of times that visits every weekday at the start and end of years.
TEST(TimeFormat, AgreesWithHostStrftime) {
  ASSERT_NE(setlocale(LC_ALL, "C"), nullptr);
  const char* conversions[] = {"%a", "%A", "%b", "%B", "%d", "%H", "%I", "%j", "%m",
                               "%M", "%p", "%S", "%U", "%w", "%W", "%y", "%Y", "%%", "%X"};
  const Time from = -315619200;  // 1960-01-01
  const Time to = 2208988800;    // 2040-01-01
  for (Time t = from; t < to; t += 86400 + 5 * 3600 + 61) {
    const Tm ours = At(t);
    struct tm ref {};
    ref.tm_sec = ours.tm_sec;
    ref.tm_min = ours.tm_min;
    ref.tm_hour = ours.tm_hour;
    ref.tm_mday = ours.tm_mday;
    ref.tm_mon = ours.tm_mon;
    ref.tm_year = ours.tm_year;
    ref.tm_wday = ours.tm_wday;
    ref.tm_yday = ours.tm_yday;
    for (const char* c : conversions) {
      char want[64];
      ASSERT_GT(strftime(want, sizeof want, c, &ref), 0u);
      ASSERT_EQ(FormatText(c, ours), want) << c << " at " << t;
    }
  }
}

}  // namespace
