// The clock a find record shows is the file's instant in the program's own
// zone: checked against the zone database's America/New_York, hour by hour,
// over years of both daylight rules, with TZ unset (the DOS build's EST with
// EDT) and TZ=EST5EDT.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/vdos_fixture.h"
#include "support/utc.h"

namespace orlix::vdos {
namespace {

using Zone = VdosDrive;
using testsupport::Utc;

int LastSundayOfOctober(int year) {
  for (int day = 31;; --day) {
    const time_t t = Utc(year, 10, day, 12);
    struct tm tm {};
    gmtime_r(&t, &tm);
    if (tm.tm_wday == 0) return day;
  }
}

struct Clock {
  uint16_t date;
  uint16_t time;
  bool operator==(const Clock&) const = default;
};

Clock DosClock(const struct tm& t) {
  return {static_cast<uint16_t>((t.tm_year + 1900 - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday),
          static_cast<uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2)};
}

// Every hour of 1985 (daylight time from the last Sunday of April), 1994 and
// 2006 (from the first Sunday of April): one file per hour, folder Y<year>,
// file H<hour of the year>.TXT. The database returns to standard time at
// 02:00 daylight time, the program's rule at 02:00 standard time, so the hour
// from 01:00 local standard time on the last Sunday of October shows one
// hour later here (02:00, daylight time): the one known difference.
TEST_F(Zone, RecordsShowTheInstantInTheProgramsZone) {
  ASSERT_EQ(access("/usr/share/zoneinfo/America/New_York", R_OK), 0);
  const int years[] = {1985, 1994, 2006};
  std::vector<std::vector<Clock>> want;
  for (const int year : years) {
    const std::string dir = "Y" + std::to_string(year);
    Dir(dir);
    std::vector<time_t> stamps;
    for (time_t t = Utc(year, 1, 1, 5); t < Utc(year + 1, 1, 1, 5); t += 3600) stamps.push_back(t);
    for (size_t h = 0; h < stamps.size(); ++h) {
      char name[16];
      snprintf(name, sizeof name, "H%04zu.TXT", h);
      File(dir + "/" + name, "", stamps[h]);
    }
    // The reference, from the host library and the zone database.
    setenv("TZ", ":America/New_York", 1);
    tzset();
    const time_t differs = Utc(year, 10, LastSundayOfOctober(year), 6);
    std::vector<Clock> clocks;
    for (const time_t t : stamps) {
      struct tm ref {};
      const time_t shown = t == differs ? t + 3600 : t;  // the repeated hour, as daylight time
      ASSERT_NE(localtime_r(&shown, &ref), nullptr);
      clocks.push_back(DosClock(ref));
    }
    want.push_back(clocks);
  }
  for (const char* tz : {static_cast<const char*>(nullptr), "EST5EDT"}) {
    if (tz == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", tz, 1);
    }
    tzset();
    Reset();
    for (size_t y = 0; y < std::size(years); ++y) {
      SCOPED_TRACE(std::string(tz == nullptr ? "TZ unset" : tz) + " " + std::to_string(years[y]));
      dos::FindRecord rec{};
      dos::SetTransferArea(&rec);
      const std::string pattern = "C:\\Y" + std::to_string(years[y]) + "\\H*.TXT";
      size_t h = 0;
      for (int rc = dos::FindFirst(pattern.c_str(), 0); rc == 0; rc = dos::FindNext(), ++h) {
        ASSERT_LT(h, want[y].size());
        ASSERT_EQ(rec.name, "H" + std::string(4 - std::to_string(h).size(), '0') + std::to_string(h) + ".TXT");
        ASSERT_EQ((Clock{rec.date, rec.time}), want[y][h]) << rec.name;
      }
      EXPECT_EQ(h, want[y].size());
    }
  }
}

}  // namespace
}  // namespace orlix::vdos
