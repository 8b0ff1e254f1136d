// The memo of the last "ctime" text: whatever times follow one another, the
// memo's text is the whole text that the platform's localtime and strftime
// give for each, with the fixed text before and after it, cut where the
// whole would be.
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/utc.h"
// After the system headers: a hosted <sys/stat.h> defines st_ctime.
#include "format/timetext.h"

namespace orlix {
namespace {

using testsupport::Utc;

class TimeTextTest : public ::testing::Test {
 protected:
  // The DOS runtime reads TZ once, at its first conversion.
  void SetUp() override { setenv("TZ", "EST5EDT", 1); }
};

// The whole text of t by format, as the listing would give it with no memo:
// at most 255 characters.
std::string Whole(const std::string& format, Time t) {
  char text[256];
  const size_t n = rt::StrFTime(text, sizeof text, format.c_str(), rt::LocalTime(t));
  return std::string(text, n);
}

// The memo's text of t, into an area that already holds lead.
std::string Kept(TimeText& memo, Time t, const std::string& lead = {}) {
  CurrentEntry.Status.st_ctime = t;
  WorkArea out;
  out.AppendCut(lead);
  AppendTimeText(memo, out);
  return std::string(out.view());
}

void Keep(TimeText& memo, const std::string& format, std::string_view before = {},
          std::string_view after = {}) {
  memo.format.Assign(format);
  memo.before = before;
  memo.after = after;
  memo.set = false;
}

// 1994-12-25 15:04:05 EST, and the instants at which daylight time begins
// and ends in 2006 (2 April 07:00 and 29 October 06:00 UTC).
const Time kChristmas = 788385845;
const Time kSpring = Utc(2006, 4, 2, 7);
const Time kAutumn = Utc(2006, 10, 29, 6);

// Times that step across every field's change: seconds and minutes within
// an hour, hours and days, the two days that change their offset, a year's
// end, times before 1970 (all shown as its start), a repeat and a step back,
// and the hours of a day out of order.
std::vector<Time> Times() {
  std::vector<Time> times;
  for (Time t = kChristmas - 3700; t < kChristmas + 3700; t += 61) times.push_back(t);
  for (Time t = kChristmas; t < kChristmas + 400 * 86400; t += 86400 + 3599) times.push_back(t);
  // The hours of one day out of order: midnight, noon and their neighbours.
  const Time midnight = kChristmas - (15 * 3600 + 4 * 60 + 5);
  for (const Time s : {3630, 3590, 45000, 0, 43198, 43200, 46800, 86398, 1, 39600})
    times.push_back(midnight + s);
  for (const Time change : {kSpring, kAutumn})
    for (Time t = change - 30 * 3600; t <= change + 30 * 3600; t += 1201) times.push_back(t);
  for (const Time t : {Time{Utc(1999, 12, 31, 23, 59, 58)}, Time{Utc(2000, 1, 1, 5)}, Time{0},
                       Time{100}, Time{-86400 * 3}, Time{18000}, kChristmas, kChristmas,
                       kChristmas - 1, kChristmas + 86400 * 7})
    times.push_back(t);
  return times;
}

// Formats that end in the clock (written again for a new clock of the same
// day), that show it elsewhere or twice, or in "%c", or with the date after
// it, or with conversions the memo leaves to the platform; texts that the
// limit cuts, and one that ends just short of it.
std::vector<std::string> Formats() {
  return {"%d/%m/%y    %I:%M:%S%p",
          "%H:%M:%S",
          "%p %I, %H",
          "%Y-%m-%d %X",
          "%X%p %I",
          "%a %b %d %Z %H%%%M",
          "%Y-%m-%d",
          "%M%%%S %e",
          "%j %U %W %A %B %x %w %H",
          "%X %c",
          "%c | %H:%M:%S",
          "%S %M %S %M",
          "%X %H",
          "%H:%M %d/%m",
          "%H:%M:%S %",
          "plain",
          std::string(246, '.') + "%H:%M:%S",
          std::string(247, '.') + "%H:%M:%S",
          std::string(243, '.') + "%A %H:%M:%S",
          std::string(240, '.') + "%B %H:%M"};
}

TEST_F(TimeTextTest, EveryTextIsTheWholeText) {
  const std::vector<Time> times = Times();
  for (const std::string& format : Formats()) {
    TimeText memo;
    Keep(memo, format);
    for (size_t i = 0; i < times.size(); ++i)
      ASSERT_EQ(Kept(memo, times[i]), Whole(format, times[i])) << format << " time " << i;
  }
}

// The prepared template's text beside the time is held around it and cut,
// with the time's, where the area ends.
TEST_F(TimeTextTest, TextBesideTheTimeStaysAroundIt) {
  const std::vector<Time> times = Times();
  const std::string before(40, '<');
  const std::string after(24, '>');
  const size_t room = profile::kWorkArea - 1;
  for (const std::string& format : {std::string("%d/%m/%y    %I:%M:%S%p"), std::string("%B %X"),
                                    std::string(230, '.') + "%H:%M:%S"}) {
    for (const size_t lead : {size_t{0}, size_t{180}, room - 30}) {
      TimeText memo;
      Keep(memo, format, before, after);
      const std::string leading(lead, '#');
      for (size_t i = 0; i < times.size(); ++i) {
        const std::string whole =
            (leading + before + Whole(format, times[i]) + after).substr(0, room);
        ASSERT_EQ(Kept(memo, times[i], leading), whole)
            << format << " lead " << lead << " time " << i;
      }
    }
  }
}

// A format given anew, or a kept time made anew, starts from its own text.
TEST_F(TimeTextTest, ANewFormatStartsAfresh) {
  TimeText memo;
  Keep(memo, "%H:%M:%S");
  EXPECT_EQ(Kept(memo, kChristmas), "15:04:05");
  Keep(memo, "%d %H:%M");
  EXPECT_EQ(Kept(memo, kChristmas + 60), "25 15:05");
  Keep(memo, "[%M:%S]");
  EXPECT_EQ(Kept(memo, kChristmas + 120), "[06:05]");
  EXPECT_EQ(Kept(memo, kChristmas + 3600), "[04:05]");
  // The interpreter's own memo, by the format of each call.
  CurrentEntry.Status.st_ctime = kChristmas;
  WorkArea out;
  AppendCtime("%H", out);
  AppendCtime("|%M", out);
  AppendCtime("|%H:%S", out);
  EXPECT_EQ(out.view(), "15|04|15:05");
}

}  // namespace
}  // namespace orlix
