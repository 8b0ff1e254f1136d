// Calendar arithmetic: known instants, the inverse, and agreement with the
// host C library's UTC conversion across a wide spread of times.
#include "platform/common/calendar.h"

#include <gtest/gtest.h>
#include <time.h>

#include <string>

namespace {

using orlix::Time;
using orlix::Tm;
namespace calendar = orlix::calendar;

std::string Show(const Tm& t) {
  char text[96];
  snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d wday %d yday %d dst %d",
           t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
           t.tm_wday, t.tm_yday, t.tm_isdst);
  return text;
}

struct KnownCase {
  Time t;
  const char* shown;
};

TEST(Calendar, KnownInstants) {
  const KnownCase cases[] = {
      {0, "1970-01-01 00:00:00 wday 4 yday 0 dst 0"},
      {-1, "1969-12-31 23:59:59 wday 3 yday 364 dst 0"},
      {951782400, "2000-02-29 00:00:00 wday 2 yday 59 dst 0"},
      {1104537599, "2004-12-31 23:59:59 wday 5 yday 365 dst 0"},
      {315532800, "1980-01-01 00:00:00 wday 2 yday 0 dst 0"},
      {788367845, "1994-12-25 15:04:05 wday 0 yday 358 dst 0"},
      {2147483647, "2038-01-19 03:14:07 wday 2 yday 18 dst 0"},
      {4354819199, "2107-12-31 23:59:59 wday 6 yday 364 dst 0"},
      {-2208988800, "1900-01-01 00:00:00 wday 1 yday 0 dst 0"},
      {-62135596800, "1-01-01 00:00:00 wday 1 yday 0 dst 0"},
      {253402300799, "9999-12-31 23:59:59 wday 5 yday 364 dst 0"},
      // Both ends of one day and the next day's start.
      {788313600, "1994-12-25 00:00:00 wday 0 yday 358 dst 0"},
      {788399999, "1994-12-25 23:59:59 wday 0 yday 358 dst 0"},
      {788400000, "1994-12-26 00:00:00 wday 1 yday 359 dst 0"},
  };
  // The conversions keep the day they met last: each instant is converted
  // after every other one, both ways.
  for (const KnownCase& before : cases) {
    for (const KnownCase& c : cases) {
      calendar::ToSeconds(calendar::FromSeconds(before.t));
      EXPECT_EQ(Show(calendar::FromSeconds(c.t)), c.shown) << c.t << " after " << before.t;
      calendar::ToSeconds(calendar::FromSeconds(before.t));
      Tm tm = calendar::FromSeconds(c.t);
      calendar::FromSeconds(before.t);
      EXPECT_EQ(calendar::ToSeconds(tm), c.t) << c.t << " after " << before.t;
    }
  }
}

// A leap year's February has a 29th day: 1 March comes two days after
// 28 February, and one day after it in any other year.
TEST(Calendar, LeapYears) {
  const struct {
    int year;
    bool leap;
  } cases[] = {{1900, false}, {1970, false}, {1972, true},  {1996, true}, {2000, true},
               {2100, false}, {2104, true},  {1600, true},  {2023, false}, {0, true},
               {-4, true},    {-100, false}};
  for (const auto& c : cases) {
    const int64_t days =
        calendar::DaysFromCivil(c.year, 3, 1) - calendar::DaysFromCivil(c.year, 2, 28);
    EXPECT_EQ(days, c.leap ? 2 : 1) << c.year;
  }
}

// Every 97 hours and 13 seconds from 1800 to 2200, both directions checked
// against gmtime_r and timegm.
TEST(Calendar, AgreesWithHostLibrary) {
  const Time from = -5364662400;  // 1800-01-01
  const Time to = 7258118400;     // 2200-01-01
  for (Time t = from; t < to; t += 97 * 3600 + 13) {
    const time_t host = static_cast<time_t>(t);
    struct tm ref {};
    ASSERT_NE(gmtime_r(&host, &ref), nullptr);
    const Tm ours = calendar::FromSeconds(t);
    Tm want{ref.tm_sec, ref.tm_min,  ref.tm_hour, ref.tm_mday, ref.tm_mon,
            ref.tm_year, ref.tm_wday, ref.tm_yday, 0};
    ASSERT_EQ(Show(ours), Show(want)) << t;
    ASSERT_EQ(calendar::ToSeconds(ours), t);
    ASSERT_EQ(calendar::ToSeconds(ours), static_cast<Time>(timegm(&ref)));
  }
}

}  // namespace
