// The DOS runtime over the virtual DOS: full paths, file status, directory
// streams, wildcard search, the text file and the standard streams, on a
// small tree that each test makes in a temporary folder mapped as C:.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "format/timetext.h"
#include "platform/common/zone.h"
#include "platform/dos/dostime.h"
#include "platform/dos/recordstatus.h"
#include "platform/dos/host/vdos.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

namespace fs = std::filesystem;

// 1994-12-25 15:04:05 UTC and 1994-07-04 12:00:07 UTC: a standard and a
// daylight time in every zone used here, with odd seconds that DOS rounds
// down.
constexpr time_t kWinter = 788367845;
constexpr time_t kSummer = 773323207;

void SetTime(const fs::path& p, time_t t) {
  const timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

void MakeFile(const fs::path& p, const std::string& bytes, time_t t) {
  std::ofstream(p, std::ios::binary) << bytes;
  SetTime(p, t);
}

// C: is a temporary folder holding
//   WORK\A.TXT (1234 bytes)  WORK\.hidden  WORK\SUB\G.TXT  WORK\BIG.DAT (4 GiB + 5, sparse)
// D: an empty folder; the host's current directory is C:\WORK.
class VdosRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dosrt-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "WORK" / "SUB");
    fs::create_directories(root_ / "EMPTY");
    MakeFile(root_ / "WORK" / "A.TXT", std::string(1234, 'a'), kWinter);
    MakeFile(root_ / "WORK" / ".hidden", "h", kWinter);
    MakeFile(root_ / "WORK" / "SUB" / "G.TXT", "g", kSummer);
    {
      std::ofstream big(root_ / "WORK" / "BIG.DAT", std::ios::binary);
    }
    ASSERT_EQ(truncate((root_ / "WORK" / "BIG.DAT").c_str(), (off_t{1} << 32) + 5), 0);
    SetTime(root_ / "WORK" / "BIG.DAT", kWinter);
    SetTime(root_ / "WORK" / "SUB", kSummer);
    SetTime(root_ / "WORK", kWinter);
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "WORK");
    setenv("ORLIX_DRIVE_C", root_.c_str(), 1);
    setenv("ORLIX_DRIVE_D", (root_ / "EMPTY").c_str(), 1);
    vdos::Reset();
  }

  void TearDown() override {
    fs::current_path(oldCwd_);
    unsetenv("ORLIX_DRIVE_C");
    unsetenv("ORLIX_DRIVE_D");
    setenv("TZ", "UTC", 1);
    tzset();
    vdos::Reset();
    fs::remove_all(root_);
  }

  // Every name a stream on path yields, in order.
  static std::vector<std::string> List(const char* path,
                                       DirStream::Wanted wanted = DirStream::Wanted::kAll) {
    std::vector<std::string> names;
    DirStream stream;
    EXPECT_TRUE(stream.Open(path, wanted)) << path;
    while (const char* name = stream.Read()) names.emplace_back(name);
    return names;
  }

  fs::path root_;
  fs::path oldCwd_;
};

TEST_F(VdosRuntime, FullPathUsesTheDrivesCurrentDirectory) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {".", "C:\\WORK"},       {"sub", "C:\\WORK\\sub"}, {"..", "C:\\"},
      {"C:", "C:\\WORK"},      {"D:", "D:\\"},           {"D:x\\y", "D:\\x\\y"},
      {"\\DOS", "C:\\DOS"},    {"c:SUB\\..\\A.TXT", "c:\\WORK\\A.TXT"},
  };
  for (const auto& c : cases) {
    char out[profile::kPath];
    ASSERT_TRUE(FullPath(out, sizeof out, c.path)) << c.path;
    EXPECT_STREQ(out, c.expected) << c.path;
  }
}

TEST_F(VdosRuntime, FullPathFailures) {
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {"Q:\\X", 19},  // a drive that does not exist
      {"Q:", 19},
      {"..\\..", 22},  // above the root
      {"C:\\..", 22},
      {"\\" + std::string(77, 'A'), 36},  // 80 characters
  };
  for (const auto& c : cases) {
    char out[profile::kPath] = "untouched";
    SetErrorNumber(0);
    EXPECT_FALSE(FullPath(out, sizeof out, c.path.c_str())) << c.path;
    EXPECT_EQ(ErrorNumber(), c.error) << c.path;
    EXPECT_STREQ(out, "untouched") << c.path;
  }
}

TEST_F(VdosRuntime, StatFindsEveryKindOfEntry) {
  const struct {
    const char* path;
    bool isDir;
    uint64_t size;
  } cases[] = {
      {"C:\\WORK\\A.TXT", false, 1234},
      {"a.txt", false, 1234},
      {"C:\\WORK\\HIDDEN~1", false, 1},
      {"C:\\WORK\\BIG.DAT", false, (uint64_t{1} << 32) + 5},
      {"C:\\WORK", true, 0},
      {"C:\\WORK\\SUB", true, 0},
      {"C:\\WORK\\.", true, 0},
      {"C:\\WORK\\..", true, 0},
      {"C:\\WORK\\SUB\\..", true, 0},
      {"C:\\WORK\\SUB\\.", true, 0},
      {".", true, 0},
      {"..", true, 0},
      {"C:\\", true, 0},
      {"C:\\.", true, 0},
      {"C:", true, 0},
      {"D:\\", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FileStatus st{};
    ASSERT_EQ(Stat(c.path, st), 0);
    EXPECT_EQ((st.st_mode & S_IFDIR) != 0, c.isDir);
    EXPECT_EQ(st.st_size, c.size);
  }
}

TEST_F(VdosRuntime, StatOfAMissingPathFails) {
  for (const char* path : {"C:\\NOPE", "NOPE.TXT", "C:\\NOPE\\X", "C:\\WORK\\A.TXT\\X"}) {
    FileStatus st{};
    SetErrorNumber(0);
    EXPECT_EQ(Stat(path, st), -1) << path;
    EXPECT_EQ(ErrorNumber(), 2) << path;
  }
}

// The virtual DOS stamps a record with the program's own zone, from the
// same TZ the runtime reads, so a status shows the file's real instant,
// seconds down to even, whatever the zone and whatever the host's own zone
// (an unaccepted TZ such as "UTC" means EST5EDT to both).
// The runtime reads TZ once per run, as a program's environment stays the
// same while it lists; each zone is therefore tried in a run of its own (a
// fresh process: the "threadsafe" style starts the test program again),
// which ends with status 0 only when every time agrees.
TEST_F(VdosRuntime, StatTimeIsTheFilesInstant) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* tz : {"UTC", "EST5EDT", "CET-1", "PST8PDT"}) {
    SCOPED_TRACE(tz);
    EXPECT_EXIT(
        {
          setenv("TZ", tz, 1);
          tzset();
          vdos::Reset();
          int wrong = 0;
          for (const char* name : {"A.TXT", "SUB\\G.TXT", "SUB"}) {
            FileStatus st{};
            const std::string hostName = name == std::string("SUB\\G.TXT") ? "SUB/G.TXT" : name;
            struct stat host {};
            if (Stat(name, st) != 0 || ::stat((root_ / "WORK" / hostName).c_str(), &host) != 0 ||
                st.st_ctime != host.st_mtime - host.st_mtime % 2)
              ++wrong;
          }
          _exit(wrong == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A kept time text of format, as the listing keeps one.
void KeepFormat(TimeText& memo, const char* format) {
  memo.format.Assign(format);
  memo.set = false;
}

// The text of the status's time that memo gives, made again for time after
// time as a listing makes it: by a new clock where the day allows, else in
// full.
std::string MemoText(TimeText& memo, const FileStatus& status) {
  CurrentEntry.Status = status;
  WorkArea out;
  AppendTimeText(memo, out);
  return std::string(out.view());
}

// Whether SteadyLocalDay is true only for a day that keeps one offset, as
// the zone's rule shows the day: its first second is midnight, its last
// 23:59:59 of the same date and offset, and t is on it.
bool SteadyDayHolds(Time t) {
  Time first = 0;
  if (!SteadyLocalDay(t, first)) return true;
  const Tm at = LocalTime(t);
  const Tm start = LocalTime(first);
  const Tm end = LocalTime(first + 86399);
  return t >= first && t - first < 86400 && start.tm_hour == 0 && start.tm_min == 0 &&
         start.tm_sec == 0 && end.tm_hour == 23 && end.tm_min == 59 && end.tm_sec == 59 &&
         start.tm_yday == at.tm_yday && end.tm_yday == at.tm_yday &&
         start.tm_year == at.tm_year && start.tm_isdst == at.tm_isdst &&
         end.tm_isdst == at.tm_isdst;
}

// Formats that end in the clock, and that show the date after it.
constexpr const char* kKeptFormats[4] = {"%d/%m/%y %I:%M:%S%p", "%d/%m/%y %I:%M:%S%p %X",
                                         "%d/%m/%y %I:%M:%S%p %j",
                                         "%d/%m/%y %I:%M:%S%p %j %X"};

// Files every 20 minutes around the clock on the days daylight time begins
// and ends (2006), read through a stream's records and by path: each time
// is the local clock's reading of the file's instant taken back to a
// calendar time, as the zone rules take it (the repeated hour reads as
// daylight time), and that shown on the local clock as the rules show it,
// whether or not the files before it fell on the same day.
TEST_F(VdosRuntime, TimesAroundTheDaylightChanges) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path folder = root_ / "TIMES";
  fs::create_directories(folder);
  std::vector<time_t> times;
  for (const time_t change : {time_t{1143961200}, time_t{1162101600}})
    for (time_t t = change - 30 * 3600; t <= change + 30 * 3600; t += 1200) times.push_back(t);
  for (size_t i = 0; i < times.size(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "T%03zu.TXT", i);
    MakeFile(folder / name, "t", times[i]);
  }
  for (const char* tz : {"EST5EDT", "PST8PDT", "UTC0"}) {
    SCOPED_TRACE(tz);
    EXPECT_EXIT(
        {
          setenv("TZ", tz, 1);
          tzset();
          vdos::Reset();
          const zone::Zone z = zone::ForDos(tz);
          int wrong = 0;
          // A kept text, made again for time after time, is the whole text
          // of each time: with the clock at the format's end, which a new
          // clock is written over, and with the date after it, which is
          // not.
          const char* const* const formats = kKeptFormats;
          TimeText memos[4];
          for (size_t i = 0; i < 4; ++i) KeepFormat(memos[i], formats[i]);
          DirStream stream;
          if (!stream.Open("C:\\TIMES")) _exit(2);
          size_t seen = 0;
          while (const char* name = stream.Read()) {
            if (name[0] != 'T') continue;
            const time_t t = times[static_cast<size_t>(std::atoi(name + 1))];
            const Time want = zone::FromLocal(zone::ToLocal(t, z), z);
            FileStatus fromRecord{};
            FileStatus byPath{};
            if (!stream.Status(fromRecord) || fromRecord.st_ctime != want) ++wrong;
            // And back to the local clock, as the zone rules show the time.
            const Tm local = LocalTime(fromRecord.st_ctime);
            const Tm rule = zone::ToLocal(fromRecord.st_ctime, z);
            if (local.tm_year != rule.tm_year || local.tm_yday != rule.tm_yday ||
                local.tm_mon != rule.tm_mon || local.tm_mday != rule.tm_mday ||
                local.tm_wday != rule.tm_wday || local.tm_hour != rule.tm_hour ||
                local.tm_min != rule.tm_min || local.tm_sec != rule.tm_sec ||
                local.tm_isdst != rule.tm_isdst)
              ++wrong;
            for (size_t i = 0; i < 4; ++i) {
              char whole[64];
              StrFTime(whole, sizeof whole, formats[i], LocalTime(fromRecord.st_ctime));
              if (MemoText(memos[i], fromRecord) != whole) ++wrong;
            }
            if (!SteadyDayHolds(fromRecord.st_ctime)) ++wrong;
            if (Stat((std::string("C:\\TIMES\\") + name).c_str(), byPath) != 0 ||
                byPath.st_ctime != want)
              ++wrong;
            ++seen;
          }
          _exit(wrong == 0 && seen == times.size() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Date and time words as a FAT directory may hold them, with the clock's
// fields beyond their range (hours to 31, minutes to 63, seconds to 62)
// among times of the same date: each converts as the zone converts it, on a
// day of one offset and on one that changes it, and its kept text is its
// whole text.
TEST_F(VdosRuntime, TimeWordsBeyondTheClockConvertAsTheZoneDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("TZ", "EST5EDT", 1);
        tzset();
        vdos::Reset();
        const zone::Zone z = zone::ForDos("EST5EDT");
        constexpr const char* kFormat = "%d/%m/%y %I:%M:%S%p %H";
        TimeText memo;
        KeepFormat(memo, kFormat);
        int wrong = 0;
        const auto word = [](int hour, int minute, int halfSeconds) {
          return static_cast<uint16_t>(hour << 11 | minute << 5 | halfSeconds);
        };
        // 1994-12-25 keeps one offset; 2006-04-02 springs forward at 02:00.
        for (const uint16_t date : {uint16_t{14 << 9 | 12 << 5 | 25}, uint16_t{26 << 9 | 4 << 5 | 2}}) {
          for (const uint16_t time :
               {word(12, 30, 15), word(12, 30, 16), word(24, 0, 0), word(12, 31, 0),
                word(31, 63, 31), word(12, 31, 1), word(10, 60, 0), word(10, 5, 30),
                word(10, 5, 31), word(23, 59, 29), word(0, 0, 0), word(2, 30, 0),
                word(3, 0, 0), word(1, 59, 29)}) {
            profile::FindRecord record{};
            record.date = date;
            record.time = time;
            FileStatus status{};
            StatusFromRecord(record, status);
            const Time got = status.st_ctime;
            if (got != zone::FromLocal(dos::FromDateTimeWords(date, time), z)) ++wrong;
            // The local time by the zone's rule, and as the runtime gives it.
            char whole[64];
            const size_t n = StrFTime(whole, sizeof whole, kFormat, zone::ToLocal(got, z));
            char local[64];
            if (StrFTime(local, sizeof local, kFormat, LocalTime(got)) != n ||
                std::string(local, n) != whole)
              ++wrong;
            if (MemoText(memo, status) != whole) ++wrong;
            if (!SteadyDayHolds(got)) ++wrong;
          }
        }
        _exit(wrong == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A DOS time word.
constexpr uint16_t TimeWord(int hour, int minute, int halfSeconds) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | halfSeconds);
}

// Records read one after another, as a listing reads them: the same time
// word on another date, neighbouring words, a repeat, words beyond the
// clock (on the eve of a change of offset too) and a date that changes its
// offset between them. 1994-12-25, 1994-12-26 and 2006-04-01 keep one
// offset; 2006-04-02 does not.
constexpr uint16_t kDay1 = 14 << 9 | 12 << 5 | 25;
constexpr uint16_t kDay2 = 14 << 9 | 12 << 5 | 26;
constexpr uint16_t kEve = 26 << 9 | 4 << 5 | 1;
constexpr uint16_t kChanging = 26 << 9 | 4 << 5 | 2;
constexpr std::pair<uint16_t, uint16_t> kRecordWords[] = {
    {kDay1, TimeWord(12, 30, 15)},     {kDay1, TimeWord(12, 30, 16)},
    {kDay1, TimeWord(12, 30, 15)},     {kDay2, TimeWord(12, 30, 15)},
    {kDay1, TimeWord(12, 30, 15)},     {kDay2, TimeWord(12, 30, 14)},
    {kChanging, TimeWord(12, 30, 14)}, {kChanging, TimeWord(12, 30, 14)},
    {kDay2, TimeWord(12, 30, 14)},     {kDay1, TimeWord(0, 0, 0)},
    {kDay2, TimeWord(0, 0, 0)},        {kDay2, TimeWord(24, 0, 0)},
    {kDay2, TimeWord(24, 0, 0)},       {kDay2, TimeWord(23, 59, 29)},
    {kDay2, TimeWord(23, 59, 29)},     {kDay1, TimeWord(23, 59, 29)},
    {kDay2, TimeWord(24, 0, 0)},       {kDay2, TimeWord(23, 59, 29)},
    {kEve, TimeWord(12, 0, 0)},        {kEve, TimeWord(31, 0, 0)},
    {kEve, TimeWord(26, 30, 0)}};

// Each record's time is its own words' instant, whatever the record before
// it held.
TEST_F(VdosRuntime, EachRecordsTimeIsItsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("TZ", "EST5EDT", 1);
        tzset();
        vdos::Reset();
        const zone::Zone z = zone::ForDos("EST5EDT");
        int wrong = 0;
        for (const auto& [date, time] : kRecordWords) {
          profile::FindRecord record{};
          record.date = date;
          record.time = time;
          FileStatus status{};
          StatusFromRecord(record, status);
          if (status.st_ctime != zone::FromLocal(dos::FromDateTimeWords(date, time), z)) ++wrong;
        }
        _exit(wrong == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VdosRuntime, RootTimeIsTheFirstDosDay) {
  for (const char* tz : {"UTC", "EST5EDT", "CET-1"}) {
    setenv("TZ", tz, 1);
    FileStatus st{};
    ASSERT_EQ(Stat("C:\\", st), 0) << tz;
    const Tm got = LocalTime(st.st_ctime);
    char text[32];
    StrFTime(text, sizeof text, "%Y-%m-%d %H:%M:%S", got);
    EXPECT_STREQ(text, "1980-01-01 00:00:00") << tz;
  }
}

TEST_F(VdosRuntime, StreamsYieldEveryEntryInOrder) {
  EXPECT_EQ(List("C:\\WORK"),
            (std::vector<std::string>{".", "..", "A.TXT", "BIG.DAT", "HIDDEN~1", "SUB"}));
  EXPECT_EQ(List("C:\\WORK\\"), List("C:\\WORK"));
  EXPECT_EQ(List("C:\\WORK\\SUB"), (std::vector<std::string>{".", "..", "G.TXT"}));
  // A root has no "." or "..".
  EXPECT_EQ(List("C:\\"), (std::vector<std::string>{"EMPTY", "WORK"}));
  // A bare drive is its current directory.
  EXPECT_EQ(List("C:"), List("C:\\WORK"));
}

// A stream that wants directories gets them alone from the virtual DOS;
// where a folder holds none it still opens, on what the folder does hold,
// and fails only where a stream of every entry fails.
TEST_F(VdosRuntime, StreamsOfDirectories) {
  constexpr auto kDirs = DirStream::Wanted::kDirectories;
  EXPECT_EQ(List("C:\\WORK", kDirs), (std::vector<std::string>{".", "..", "SUB"}));
  EXPECT_EQ(List("C:\\", kDirs), (std::vector<std::string>{"EMPTY", "WORK"}));
  EXPECT_EQ(List("C:\\WORK\\SUB", kDirs), (std::vector<std::string>{".", ".."}));
  DirStream stream;
  SetErrorNumber(0);
  EXPECT_FALSE(stream.Open("D:\\", kDirs));  // a root with nothing in it
  EXPECT_EQ(ErrorNumber(), 2);
  MakeFile(root_ / "EMPTY" / "ONLY.TXT", "x", kWinter);
  vdos::Reset();
  SetErrorNumber(0);
  EXPECT_EQ(List("D:\\", kDirs), (std::vector<std::string>{"ONLY.TXT"}));
  EXPECT_EQ(ErrorNumber(), 0);  // no directory found is no failure
}

TEST_F(VdosRuntime, StreamOpenFailures) {
  const struct {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\WORK\\A.TXT", 2},  // a file, not a directory
      {"C:\\NOPE", 2},
      {"C:\\NOPE\\", 2},
      {"D:\\", 2},  // a root with nothing in it
  };
  for (const auto& c : cases) {
    DirStream stream;
    SetErrorNumber(0);
    EXPECT_FALSE(stream.Open(c.path)) << c.path;
    EXPECT_EQ(ErrorNumber(), c.error) << c.path;
    EXPECT_EQ(stream.Read(), nullptr) << c.path;
  }
  // A search text longer than DOS takes fails rather than being cut.
  DirStream stream;
  EXPECT_FALSE(stream.Open(("C:\\" + std::string(130, 'A')).c_str()));
  EXPECT_EQ(ErrorNumber(), 36);
}

// A descent keeps the outer stream open while the inner one runs, and the
// status calls in between make searches of their own.
TEST_F(VdosRuntime, NestedStreamsKeepTheirPlace) {
  std::vector<std::string> seen;
  DirStream outer;
  ASSERT_TRUE(outer.Open("C:\\WORK"));
  while (const char* name = outer.Read()) {
    const std::string entry = name;
    seen.push_back(entry);
    FileStatus st{};
    ASSERT_EQ(Stat(("C:\\WORK\\" + entry).c_str(), st), 0) << entry;
    if (entry == "SUB") {
      DirStream inner;
      ASSERT_TRUE(inner.Open("C:\\WORK\\SUB"));
      WildSearch search;
      ASSERT_EQ(search.First("C:\\WORK\\*.TXT", kAllAttributes), 0);
      while (const char* innerName = inner.Read()) seen.push_back("SUB\\" + std::string(innerName));
      EXPECT_STREQ(search.Name(), "A.TXT");
      EXPECT_EQ(search.Next(), -1);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "A.TXT", "BIG.DAT", "HIDDEN~1", "SUB",
                                            "SUB\\.", "SUB\\..", "SUB\\G.TXT"}));
}

TEST_F(VdosRuntime, WildSearch) {
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"C:\\WORK\\*.*", {".", "..", "A.TXT", "BIG.DAT", "HIDDEN~1", "SUB"}},
      {"C:\\WORK\\*.TXT", {"A.TXT"}},
      {"C:\\WORK\\S*", {"SUB"}},
      {"C:\\WORK\\*.C", {}},
      {"C:\\NOPE\\*.*", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    WildSearch search;
    for (int rc = search.First(c.pattern, kAllAttributes); rc == 0; rc = search.Next())
      names.emplace_back(search.Name());
    EXPECT_EQ(names, c.names) << c.pattern;
  }
}

// The end of a search is no error: a stream or a wildcard search that runs
// out leaves the error number as it was.
TEST_F(VdosRuntime, TheEndOfASearchLeavesTheErrorNumber) {
  DirStream stream;
  ASSERT_TRUE(stream.Open("C:\\WORK\\SUB"));
  SetErrorNumber(77);
  while (stream.Read() != nullptr) {
  }
  EXPECT_EQ(ErrorNumber(), 77);

  WildSearch search;
  ASSERT_EQ(search.First("C:\\WORK\\*.TXT", kAllAttributes), 0);
  SetErrorNumber(77);
  EXPECT_EQ(search.Next(), -1);
  EXPECT_EQ(ErrorNumber(), 77);
}

TEST_F(VdosRuntime, TextFileReadsInTextMode) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"ab\ncd\n", "ab\ncd\n"},
      {"ab\r\ncd\r\n", "ab\ncd\n"},
      {"ab\x1A" "cd", "ab"},
      {std::string("a\0b\xFF", 4), std::string("a\0b\xFF", 4)},
      {"", ""},
      {std::string(300, 'x') + "\r\n", std::string(300, 'x') + "\n"},  // over several blocks
  };
  for (const auto& c : cases) {
    std::ofstream(root_ / "T.TPL", std::ios::binary) << c.bytes;
    vdos::Reset();
    TextFile file;
    ASSERT_TRUE(file.Open("C:\\T.TPL"));
    std::string got;
    for (int ch = file.Get(); ch != -1; ch = file.Get()) got.push_back(static_cast<char>(ch));
    EXPECT_EQ(got, c.text);
    EXPECT_FALSE(file.Failed());
  }
  TextFile missing;
  SetErrorNumber(0);
  EXPECT_FALSE(missing.Open("C:\\NOPE.TPL"));
  EXPECT_EQ(ErrorNumber(), 2);
}

// Both streams into one file: a report comes after the lines written
// before it, and every LF goes out as CR LF.
TEST_F(VdosRuntime, StandardStreamsKeepTheirOrder) {
  const std::string path = (root_ / "out.txt").string();
  std::fflush(stdout);
  std::fflush(stderr);
  const int saveOut = dup(1), saveErr = dup(2);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  dup2(fd, 2);
  close(fd);
  WriteOut("line 1\n");
  WriteOut("line 2\n");
  WriteErr("Error: 2 - open directory\n");
  WriteOut("after\n");
  WriteErr("");
  dup2(saveOut, 1);
  dup2(saveErr, 2);
  close(saveOut);
  close(saveErr);
  std::ifstream in(path, std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "line 1\r\nline 2\r\nError: 2 - open directory\r\nafter\r\n");
}

// Every LF of every text goes out as CR LF, whatever the text's shape and
// wherever the output's blocks end: lines of one LF at their end, texts of
// several, of none, of LFs alone, empty ones, and lines longer than a block.
TEST_F(VdosRuntime, StandardOutputWritesEveryLineFeedAsCrLf) {
  std::vector<std::string> texts = {"a\n", "", "\n", "b", "c\nd\n", "e\n\nf", "\n\n", "g"};
  for (int i = 0; i < 300; ++i) {
    texts.push_back(std::string(i % 61, static_cast<char>('A' + i % 26)) + "\n");
    if (i % 37 == 0) texts.push_back("h\ni" + std::string(i, '-'));
    if (i % 101 == 0) texts.push_back(std::string(5000 + i, 'z') + "\n");
  }
  std::string expected;
  for (const std::string& text : texts)
    for (char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);

  const std::string path = (root_ / "lines.txt").string();
  std::fflush(stdout);
  const int saveOut = dup(1);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  dup2(fd, 1);
  close(fd);
  for (const std::string& text : texts) EXPECT_TRUE(WriteOut(text));
  WriteErr("");  // writes standard output's pending text first
  dup2(saveOut, 1);
  close(saveOut);
  std::ifstream in(path, std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

TEST(DosExit, KeepsTheLowEightBits) {
  EXPECT_EXIT(Exit(1), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Exit(300), ::testing::ExitedWithCode(44), "");
}


// The status of each entry a stream or a wildcard search hands out, read
// from the search's record, is what a search for the entry gives: the path
// with a lower-case drive letter is the same entry to DOS but not the
// record's path, so it is searched for.
TEST_F(VdosRuntime, StatOfAHandedOutEntryIsWhatASearchGives) {
  const auto same = [](const std::string& path) {
    FileStatus fromRecord{};
    ASSERT_EQ(Stat(path.c_str(), fromRecord), 0) << path;
    std::string other = path;
    other[0] = 'c';
    FileStatus searched{};
    ASSERT_EQ(Stat(other.c_str(), searched), 0) << other;
    EXPECT_EQ(fromRecord.st_mode, searched.st_mode) << path;
    EXPECT_EQ(fromRecord.st_size, searched.st_size) << path;
    EXPECT_EQ(fromRecord.st_ctime, searched.st_ctime) << path;
  };
  for (const char* dir : {"C:\\WORK", "C:\\WORK\\SUB"}) {
    DirStream stream;
    ASSERT_TRUE(stream.Open(dir));
    while (const char* name = stream.Read()) same(std::string(dir) + "\\" + name);
  }
  for (const char* pattern : {"C:\\WORK\\*.*", "C:\\WORK\\*.TXT", "C:\\WORK\\S*"}) {
    WildSearch search;
    const std::string dir(pattern, std::string(pattern).rfind('\\') + 1);
    for (int found = search.First(pattern, kAllAttributes); found == 0; found = search.Next())
      same(dir + search.Name());
  }
}

}  // namespace
}  // namespace orlix::rt
