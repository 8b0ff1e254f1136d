// Zone set-up from TZ and the builds' defaults, the daylight rule at its
// boundaries, the clamp before 1970, the inverse conversion, and agreement
// with the host C library's America/New_York zone.
#include "platform/common/zone.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/common/calendar.h"
#include "support/utc.h"

namespace {

using orlix::Time;
using orlix::Tm;
using orlix::zone::Zone;
namespace zone = orlix::zone;
using orlix::testsupport::Utc;

std::string Show(const Tm& t) {
  char text[64];
  snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d %s", t.tm_year + 1900,
           t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
           t.tm_isdst ? "dst" : "std");
  return text;
}

std::string Show(const Zone& z) {
  char text[64];
  snprintf(text, sizeof text, "%d %s '%.4s' '%.4s'", z.westSeconds,
           z.daylight ? "daylight" : "standard", z.standardName, z.daylightName);
  return text;
}

TEST(Zone, ParseTzAcceptedForms) {
  const struct {
    const char* tz;
    const char* zone;
  } cases[] = {
      {"EST5EDT", "18000 daylight 'EST' 'EDT'"},
      {"PST8PDT", "28800 daylight 'PST' 'PDT'"},
      {"GMT0", "0 standard 'GMT' ''"},
      {"XYZ-2", "-7200 standard 'XYZ' ''"},
      {"EST+5EDT", "18000 daylight 'EST' 'EDT'"},
      {"EST05EDT", "18000 daylight 'EST' 'EDT'"},
      {"JST-9", "-32400 standard 'JST' ''"},
      {"AAA10BBB", "36000 daylight 'AAA' 'BBB'"},
      // Minutes after the hours play no part.
      {"IST-5:30", "-18000 standard 'IST' ''"},
      {"NST3:30NDT", "10800 daylight 'NST' 'NDT'"},
      // Letters of either case; a longer daylight name gives its first three.
      {"est5edt", "18000 daylight 'est' 'edt'"},
      {"CET-1CEST", "-3600 daylight 'CET' 'CES'"},
      // Two letters are no daylight name.
      {"EST5ED", "18000 standard 'EST' ''"},
      // A sign with no digits is 0 hours.
      {"EST-", "0 standard 'EST' ''"},
      {"EST+EDT", "0 daylight 'EST' 'EDT'"},
      // A huge offset is held, not overflowed.
      {"EST99999999999", "35996400 standard 'EST' ''"},
  };
  for (const auto& c : cases) {
    Zone z{};
    ASSERT_TRUE(zone::ParseTz(c.tz, z)) << c.tz;
    EXPECT_EQ(Show(z), c.zone) << c.tz;
  }
}

TEST(Zone, ParseTzRejectedForms) {
  const char* cases[] = {nullptr, "", "E", "ES5", "EST", "ESTX5", "5EST", "E1T5",
                         " EST5", "EST 5", "ES-5", "\xC9ST5", "EST:5"};
  for (const char* tz : cases) {
    Zone z{1234, true, "ABC", "DEF"};
    EXPECT_FALSE(zone::ParseTz(tz, z)) << (tz ? tz : "(null)");
    EXPECT_EQ(Show(z), "1234 daylight 'ABC' 'DEF'") << "left unchanged";
  }
}

TEST(Zone, BuildDefaults) {
  const struct {
    Zone z;
    const char* zone;
  } cases[] = {
      {zone::ForDos(nullptr), "18000 daylight 'EST' 'EDT'"},
      {zone::ForDos(""), "18000 daylight 'EST' 'EDT'"},
      {zone::ForDos("garbage"), "18000 daylight 'EST' 'EDT'"},
      {zone::ForDos("PST8PDT"), "28800 daylight 'PST' 'PDT'"},
      {zone::ForDos("GMT0"), "0 standard 'GMT' ''"},
      {zone::ForWin32(nullptr, -3600, false), "-3600 standard '' ''"},
      {zone::ForWin32(nullptr, 18000, true), "18000 daylight '' ''"},
      {zone::ForWin32("bad", 28800, false), "28800 standard '' ''"},
      {zone::ForWin32("EST5EDT", -3600, false), "18000 daylight 'EST' 'EDT'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.z), c.zone);
}

// The daylight rule's two ends, counted in local standard time.
TEST(Zone, DaylightBoundaries) {
  const Zone est = zone::ForDos("EST5EDT");
  const struct {
    Time t;
    const char* local;
  } cases[] = {
      // Up to 1986 daylight time begins on the last Sunday of April.
      {Utc(1970, 4, 26, 6, 59, 59), "1970-04-26 01:59:59 std"},
      {Utc(1970, 4, 26, 7, 0, 0), "1970-04-26 03:00:00 dst"},
      {Utc(1986, 4, 6, 12, 0, 0), "1986-04-06 07:00:00 std"},
      {Utc(1986, 4, 27, 6, 59, 59), "1986-04-27 01:59:59 std"},
      {Utc(1986, 4, 27, 7, 0, 0), "1986-04-27 03:00:00 dst"},
      // From 1987 on it begins on the first Sunday of April.
      {Utc(1987, 4, 5, 6, 59, 59), "1987-04-05 01:59:59 std"},
      {Utc(1987, 4, 5, 7, 0, 0), "1987-04-05 03:00:00 dst"},
      {Utc(1990, 3, 31, 12, 0, 0), "1990-03-31 07:00:00 std"},
      {Utc(1990, 4, 1, 7, 0, 0), "1990-04-01 03:00:00 dst"},
      // It ends at 02:00 local standard time on the last Sunday of October,
      // so the clock shows 02:00-02:59 twice.
      {Utc(1994, 10, 30, 5, 30, 0), "1994-10-30 01:30:00 dst"},
      {Utc(1994, 10, 30, 6, 59, 59), "1994-10-30 02:59:59 dst"},
      {Utc(1994, 10, 30, 7, 0, 0), "1994-10-30 02:00:00 std"},
      {Utc(1993, 10, 24, 12, 0, 0), "1993-10-24 08:00:00 dst"},
      {Utc(1993, 10, 31, 6, 59, 59), "1993-10-31 02:59:59 dst"},
      {Utc(1993, 10, 31, 7, 0, 0), "1993-10-31 02:00:00 std"},
      // Noon UTC in January and in July.
      {Utc(1995, 1, 15, 12, 0, 0), "1995-01-15 07:00:00 std"},
      {Utc(1995, 7, 15, 12, 0, 0), "1995-07-15 08:00:00 dst"},
      // The zone offset moves the day back across midnight and the year end.
      {Utc(1995, 1, 1, 3, 0, 0), "1994-12-31 22:00:00 std"},
      // The rule has no later changes: March 2010 is still standard time.
      {Utc(2010, 3, 14, 12, 0, 0), "2010-03-14 07:00:00 std"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(zone::ToLocal(c.t, est)), c.local) << c.t;
}

// The rule keeps the dates of the year it met last; whichever times were
// asked about before, each answer is the rule's. The times are local
// standard time: the year's edges, the change of rule after 1986, both ends
// of the daylight period, and a year before 1970.
TEST(Zone, DaylightWhateverWasAskedBefore) {
  const struct {
    Time localStandard;
    bool daylight;
  } cases[] = {
      {Utc(1986, 4, 27, 1, 59, 59), false}, {Utc(1986, 4, 27, 2, 0, 0), true},
      {Utc(1987, 4, 5, 1, 59, 59), false},  {Utc(1987, 4, 5, 2, 0, 0), true},
      {Utc(1987, 4, 26, 12, 0, 0), true},   {Utc(1986, 4, 6, 12, 0, 0), false},
      {Utc(1994, 10, 30, 1, 59, 59), true}, {Utc(1994, 10, 30, 2, 0, 0), false},
      {Utc(1995, 12, 31, 23, 59, 59), false}, {Utc(1996, 1, 1, 0, 0, 0), false},
      {Utc(1996, 7, 1, 0, 0, 0), true},     {Utc(1969, 7, 1, 12, 0, 0), true},
      {Utc(1969, 12, 31, 23, 59, 59), false}, {Utc(2107, 6, 1, 0, 0, 0), true},
  };
  for (const auto& before : cases) {
    for (const auto& c : cases) {
      zone::InDaylight(before.localStandard);
      EXPECT_EQ(zone::InDaylight(c.localStandard), c.daylight)
          << c.localStandard << " after " << before.localStandard;
    }
  }
}

TEST(Zone, OtherZones) {
  const Time july = Utc(1995, 7, 1, 12, 0, 0);
  const struct {
    Zone z;
    Time t;
    const char* local;
  } cases[] = {
      {zone::ForDos("PST8PDT"), july, "1995-07-01 05:00:00 dst"},
      {zone::ForDos("GMT0"), july, "1995-07-01 12:00:00 std"},
      {zone::ForDos("CET-1CEST"), july, "1995-07-01 14:00:00 dst"},
      {zone::ForDos("XYZ-2"), Utc(1994, 12, 25, 23, 0, 0), "1994-12-26 01:00:00 std"},
      {zone::ForWin32(nullptr, -3600, false), july, "1995-07-01 13:00:00 std"},
      {zone::ForWin32(nullptr, 18000, true), july, "1995-07-01 08:00:00 dst"},
      {zone::ForWin32(nullptr, 18000, false), july, "1995-07-01 07:00:00 std"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(zone::ToLocal(c.t, c.z)), c.local) << Show(c.z);
}

// Before 1970-01-01 00:00:00 local standard time, the conversion shows
// exactly that instant, a Thursday, the first day of the year.
TEST(Zone, ClampBefore1970) {
  const Zone est = zone::ForDos(nullptr);
  const Zone east = zone::ForDos("XYZ-2");
  const Zone utc = zone::ForWin32(nullptr, 0, false);
  const struct {
    Zone z;
    Time t;
    const char* local;
  } cases[] = {
      {est, 0, "1970-01-01 00:00:00 std"},
      {est, 17999, "1970-01-01 00:00:00 std"},
      {est, -86400LL * 400, "1970-01-01 00:00:00 std"},
      {est, 18000, "1970-01-01 00:00:00 std"},
      {est, 18001, "1970-01-01 00:00:01 std"},
      {east, -7200, "1970-01-01 00:00:00 std"},
      {east, -7201, "1970-01-01 00:00:00 std"},
      {east, 0, "1970-01-01 02:00:00 std"},
      {utc, -1, "1970-01-01 00:00:00 std"},
  };
  for (const auto& c : cases) {
    const Tm local = zone::ToLocal(c.t, c.z);
    EXPECT_EQ(Show(local), c.local) << c.t;
    EXPECT_EQ(local.tm_wday, 4) << c.t;
    EXPECT_EQ(local.tm_yday, 0) << c.t;
  }
}

Tm Clock(int year, int month, int day, int hour, int min, int sec) {
  Tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

// Clock readings back to calendar time, the two hours that are not one to
// one included.
TEST(Zone, FromLocalReadings) {
  const Zone est = zone::ForDos(nullptr);
  const Zone plain = zone::ForWin32(nullptr, -3600, false);
  const struct {
    Zone z;
    Tm clock;
    Time t;
  } cases[] = {
      {est, Clock(1994, 12, 25, 15, 4, 4), Utc(1994, 12, 25, 20, 4, 4)},
      {est, Clock(1994, 7, 1, 8, 0, 0), Utc(1994, 7, 1, 12, 0, 0)},
      {est, Clock(1980, 1, 1, 0, 0, 0), Utc(1980, 1, 1, 5, 0, 0)},
      {est, Clock(1987, 4, 5, 1, 59, 58), Utc(1987, 4, 5, 6, 59, 58)},
      {est, Clock(1987, 4, 5, 3, 0, 0), Utc(1987, 4, 5, 7, 0, 0)},
      // The skipped hour reads as standard time (shown an hour later).
      {est, Clock(1987, 4, 5, 2, 30, 0), Utc(1987, 4, 5, 7, 30, 0)},
      // The repeated hour reads as daylight time, the earlier instant.
      {est, Clock(1994, 10, 30, 2, 30, 0), Utc(1994, 10, 30, 6, 30, 0)},
      {est, Clock(1994, 10, 30, 1, 59, 58), Utc(1994, 10, 30, 5, 59, 58)},
      {est, Clock(1994, 10, 30, 3, 0, 0), Utc(1994, 10, 30, 8, 0, 0)},
      {plain, Clock(1994, 7, 1, 13, 0, 0), Utc(1994, 7, 1, 12, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(zone::FromLocal(c.clock, c.z), c.t) << Show(c.clock);
  EXPECT_EQ(Show(zone::ToLocal(Utc(1987, 4, 5, 7, 30, 0), est)), "1987-04-05 03:30:00 dst");
}

bool SameReading(const Tm& a, const Tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
         a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec &&
         a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday && a.tm_isdst == b.tm_isdst;
}

// Every reading that ToLocal gives comes back to an instant that ToLocal
// shows the same way, through the DOS range of years, in steps that land on
// every minute and second of the day over the run.
TEST(Zone, FromLocalRoundTrip) {
  const Zone zones[] = {zone::ForDos(nullptr), zone::ForDos("PST8PDT"), zone::ForDos("XYZ-2"),
                        zone::ForDos("GMT0")};
  for (const Zone& z : zones) {
    for (Time t = Utc(1980, 1, 1, 12, 0, 0); t < Utc(2011, 1, 1, 0, 0, 0); t += 599) {
      const Tm shown = zone::ToLocal(t, z);
      const Time back = zone::FromLocal(shown, z);
      Tm again = zone::ToLocal(back, z);
      if (back != t) {
        // Only the second pass through the repeated hour maps elsewhere: to
        // the first pass, the same reading in daylight time.
        ASSERT_EQ(back, t - 3600) << t << " " << Show(z);
        ASSERT_TRUE(again.tm_isdst && !shown.tm_isdst) << t;
        again.tm_isdst = 0;
      }
      ASSERT_TRUE(SameReading(again, shown)) << Show(again) << " for " << Show(shown);
    }
  }
}

// The conversions keep the day they met last; a time on it must convert as
// one met on its own does. Each reference below is taken right after a
// conversion of another year, so that it meets its day afresh; the run it
// is compared with goes through the days minute by minute, the days on
// which daylight time begins and ends included, one zone after another.
TEST(Zone, KeptDayConvertsAsADayMetAfresh) {
  const Zone zones[] = {zone::ForDos(nullptr), zone::ForDos("PST8PDT"), zone::ForDos("GMT0")};
  const Time far = Utc(1999, 6, 15, 12, 0, 0);
  const auto afreshToLocal = [&](Time t, const Zone& z) {
    zone::ToLocal(far, z);
    return zone::ToLocal(t, z);
  };
  const auto afreshFromLocal = [&](const Tm& local, const Zone& z) {
    zone::FromLocal(zone::ToLocal(far, z), z);
    return zone::FromLocal(local, z);
  };
  for (const Zone& z : zones) {
    for (const Time change : {Utc(2006, 4, 2, 7, 0, 0), Utc(2006, 10, 29, 6, 0, 0)}) {
      for (Time t = change - 40 * 3600; t <= change + 40 * 3600; t += 60) {
        const Tm kept = zone::ToLocal(t, z);
        const Tm fresh = afreshToLocal(t, z);
        ASSERT_TRUE(SameReading(kept, fresh)) << Show(kept) << " for " << Show(fresh);
      }
      // Readings of every minute of those days, the skipped hour included.
      for (int day = -2; day <= 2; ++day) {
        Tm reading = afreshToLocal(change + day * 86400, z);
        reading.tm_sec = 0;
        for (int minute = 0; minute < 24 * 60; ++minute) {
          reading.tm_hour = minute / 60;
          reading.tm_min = minute % 60;
          const Time kept = zone::FromLocal(reading, z);
          ASSERT_EQ(kept, afreshFromLocal(reading, z)) << Show(reading) << " " << Show(z);
        }
      }
    }
  }
}

// A day is steady, by its first second, exactly when every reading of it is
// that second and its distance from midnight; of the days around a change
// of daylight time, only the day of the change is not, in a zone that has
// daylight time.
TEST(Zone, SteadyDayGivesEveryReadingOfItsDay) {
  const Zone zones[] = {zone::ForDos(nullptr), zone::ForDos("PST8PDT"), zone::ForDos("GMT0")};
  for (const Zone& z : zones) {
    for (const Time change : {Utc(2006, 4, 2, 7, 0, 0), Utc(2006, 10, 29, 6, 0, 0)}) {
      int changing = 0;
      for (int day = -2; day <= 2; ++day) {
        // Five hours after the change's instant in UTC is in the morning of
        // its day in each of the zones.
        Tm reading = zone::ToLocal(change + 5 * 3600 + day * 86400, z);
        Time first = 0;
        const bool steady = zone::SteadyDayStart(reading, z, first);
        if (!steady) ++changing;
        bool everyReading = true;
        for (int minute = 0; minute < 24 * 60; minute += 7) {
          reading.tm_hour = minute / 60;
          reading.tm_min = minute % 60;
          reading.tm_sec = minute % 60;
          everyReading = everyReading && zone::FromLocal(reading, z) ==
                                             first + reading.tm_hour * 3600 + reading.tm_min * 60 +
                                                 reading.tm_sec;
        }
        EXPECT_EQ(steady, everyReading) << Show(reading) << " " << Show(z);
      }
      EXPECT_EQ(changing, z.daylight ? 1 : 0) << Show(z);
    }
  }
}

// The same by an instant: SteadyDay is true exactly for an instant on a day
// whose first second shows midnight and whose last shows 23:59:59 of the
// same date in the same offset, and every instant of such a day shows its
// distance from the first second. The instants jump between days, so that
// the day last met is never the one asked of for long.
TEST(Zone, SteadyDayByAnInstant) {
  const Zone zones[] = {zone::ForDos(nullptr), zone::ForDos("PST8PDT"), zone::ForDos("GMT0"),
                        zone::ForDos("CET-1CES")};
  for (const Zone& z : zones) {
    for (const Time change : {Utc(2006, 4, 2, 7, 0, 0), Utc(2006, 10, 29, 6, 0, 0), Time{0}}) {
      // Steps of a few hours each way, and the seconds around one midnight
      // after another.
      std::vector<Time> instants;
      for (int step = 0; step < 600; ++step)
        instants.push_back(change + (step % 2 == 0 ? 1 : -1) * static_cast<Time>(step) * 877);
      const Tm there = zone::ToLocal(change, z);
      const Time midnight = change - (there.tm_hour * 3600 + there.tm_min * 60 + there.tm_sec);
      for (int day = -3; day <= 3; ++day)
        for (const Time s : {-1, 0, 1, 86399, 86400})
          instants.push_back(midnight + day * 86400 + s);
      for (const Time t : instants) {
        Time first = 0;
        const bool steady = zone::SteadyDay(t, z, first);
        const Tm at = zone::ToLocal(t, z);
        Time midnight = t - (at.tm_hour * 3600 + at.tm_min * 60 + at.tm_sec);
        const Tm start = zone::ToLocal(midnight, z);
        const Tm end = zone::ToLocal(midnight + 86399, z);
        const bool oneOffset = t >= z.westSeconds && start.tm_hour == 0 && start.tm_min == 0 &&
                               start.tm_sec == 0 && end.tm_hour == 23 && end.tm_min == 59 &&
                               end.tm_sec == 59 && start.tm_yday == at.tm_yday &&
                               end.tm_yday == at.tm_yday && start.tm_isdst == at.tm_isdst &&
                               end.tm_isdst == at.tm_isdst;
        ASSERT_EQ(steady, oneOffset) << Show(at) << " " << Show(z);
        if (steady) ASSERT_EQ(first, midnight) << Show(at) << " " << Show(z);
      }
    }
  }
}

// Restores TZ after the reference test.
struct TzScope {
  std::string saved;
  bool had;
  explicit TzScope(const char* value) {
    const char* old = getenv("TZ");
    had = old != nullptr;
    if (had) saved = old;
    setenv("TZ", value, 1);
    tzset();
  }
  ~TzScope() {
    if (had) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
};

// The last Sunday of October of year, as a day of the month, by the host
// library.
int LastSundayOfOctober(int year) {
  for (int day = 31;; --day) {
    const time_t t = static_cast<time_t>(Utc(year, 10, day, 12, 0, 0));
    struct tm tm {};
    gmtime_r(&t, &tm);
    if (tm.tm_wday == 0) return day;
  }
}

// Every hour of 1970-1973 and 1976-2006 against the zone database's
// America/New_York, which follows the same rule in those years except at
// its end: the database returns to standard time at 02:00 daylight time
// (01:00 standard), our rule at 02:00 standard time, so the hour 01:00-02:00
// local standard time on the last Sunday of October is a known difference
// and shows as daylight time here.
TEST(Zone, AgreesWithZoneDatabase) {
  ASSERT_EQ(access("/usr/share/zoneinfo/America/New_York", R_OK), 0);
  TzScope scope(":America/New_York");
  const Zone est = zone::ForDos("EST5EDT");
  const int ranges[][2] = {{1970, 1973}, {1976, 2006}};
  for (const auto& range : ranges) {
    for (int year = range[0]; year <= range[1]; ++year) {
      const Time differs = Utc(year, 10, LastSundayOfOctober(year), 6, 0, 0);
      // The local year, from its first hour in local standard time.
      for (Time t = Utc(year, 1, 1, 5, 0, 0); t < Utc(year + 1, 1, 1, 5, 0, 0); t += 3600) {
        const time_t host = static_cast<time_t>(t);
        struct tm ref {};
        ASSERT_NE(localtime_r(&host, &ref), nullptr);
        const Tm ours = zone::ToLocal(t, est);
        Tm want{ref.tm_sec, ref.tm_min,  ref.tm_hour, ref.tm_mday,         ref.tm_mon,
                ref.tm_year, ref.tm_wday, ref.tm_yday, ref.tm_isdst ? 1 : 0};
        if (t == differs) {
          ASSERT_EQ(Show(want), Show(orlix::calendar::FromSeconds(t - 18000))) << year;
          Tm edt = orlix::calendar::FromSeconds(t - 18000 + 3600);
          edt.tm_isdst = 1;
          want = edt;
        }
        ASSERT_EQ(Show(ours), Show(want)) << t;
        ASSERT_EQ(ours.tm_wday, want.tm_wday) << t;
        ASSERT_EQ(ours.tm_yday, want.tm_yday) << t;
      }
    }
  }
}

}  // namespace
