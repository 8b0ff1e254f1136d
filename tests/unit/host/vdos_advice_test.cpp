// The fields a program advises the virtual DOS that it reads of the find
// records: what is advised is exact, what a search finds never changes, and
// a record that needs nothing of an entry's status is handed out without
// asking the host for it.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/vdos_fixture.h"
#include "support/utc.h"

namespace orlix::vdos {
namespace {

using Advice = VdosDrive;
using testsupport::Utc;

constexpr uint16_t kAll = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

uint16_t DosDate(int year, int mon, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | mon << 5 | day);
}
uint16_t DosTime(int h, int m, int s) { return static_cast<uint16_t>(h << 11 | m << 5 | s / 2); }

// What a search of a folder shows of each entry, as a line per entry.
struct Shown {
  std::string name;
  uint8_t attrib;
  uint64_t size;
  uint16_t date;
  uint16_t time;
};

std::vector<Shown> Search(const std::string& path, uint16_t attrib = kAll) {
  std::vector<Shown> out;
  dos::FindRecord rec{};
  dos::SetTransferArea(&rec);
  for (int rc = dos::FindFirst(path.c_str(), attrib); rc == 0; rc = dos::FindNext())
    out.push_back({rec.name, rec.attrib, uint64_t{rec.sizeHigh} << 32 | rec.size, rec.date,
                   rec.time});
  return out;
}

class AdviceTree : public Advice {
 protected:
  void SetUp() override {
    Advice::SetUp();
    Dir("work", Utc(2011, 1, 2, 3, 4, 6));
    File("work/plain.txt", "12345", Utc(2012, 2, 3, 4, 5, 8));
    File("work/.hidden", "1234567", Utc(2013, 3, 4, 5, 6, 10));
    File("work/locked.dat", "", Utc(2014, 4, 5, 6, 7, 12));
    ASSERT_EQ(chmod(Host("work/locked.dat").c_str(), 0444), 0);
    Dir("work/sub", Utc(2015, 5, 6, 7, 8, 14));
    File("work/sub/inner.txt", "abc", Utc(2016, 6, 7, 8, 9, 16));
    Dir("work/.cache", Utc(2017, 7, 8, 9, 10, 18));
    Link("sub", "work/tosub");
    Link("plain.txt", "work/tofile");
    Link(".", "work/loop");
    Link("missing", "work/broken");
    SetTime("work/sub", Utc(2015, 5, 6, 7, 8, 14));
    SetTime("work", Utc(2011, 1, 2, 3, 4, 6));
  }
};

// Every field that is advised is exact, whatever else is left out; the
// names found, and their hidden and directory bits, never change with the
// advice, nor how the attribute word admits them.
TEST_F(AdviceTree, AdvisedFieldsAreExact) {
  for (const char* link : {"work/tosub", "work/tofile", "work/loop", "work/broken"})
    SetTime(link, Utc(2018, 8, 9, 10, 11, 20));
  SetTime("work", Utc(2011, 1, 2, 3, 4, 6));
  constexpr uint8_t kA = dos::kAttrArchive;
  constexpr uint8_t kD = dos::kAttrDirectory;
  constexpr uint8_t kH = dos::kAttrHidden;
  const uint16_t link = DosDate(2018, 8, 9);
  const Shown expected[] = {
      {".", kD, 0, DosDate(2011, 1, 2), DosTime(3, 4, 6)},
      {"..", kD, 0, DosDate(1980, 1, 1), 0},
      {"BROKEN", kA, 0, link, DosTime(10, 11, 20)},
      {"CACHE~1", kD | kH, 0, DosDate(2017, 7, 8), DosTime(9, 10, 18)},
      {"HIDDEN~1", kA | kH, 7, DosDate(2013, 3, 4), DosTime(5, 6, 10)},
      {"LOCKED.DAT", kA | dos::kAttrReadOnly, 0, DosDate(2014, 4, 5), DosTime(6, 7, 12)},
      {"LOOP", kA, 0, link, DosTime(10, 11, 20)},
      {"PLAIN.TXT", kA, 5, DosDate(2012, 2, 3), DosTime(4, 5, 8)},
      {"SUB", kD, 0, DosDate(2015, 5, 6), DosTime(7, 8, 14)},
      {"TOFILE", kA, 5, DosDate(2012, 2, 3), DosTime(4, 5, 8)},
      {"TOSUB", kD, 0, DosDate(2015, 5, 6), DosTime(7, 8, 14)},
  };
  const uint16_t words[] = {0, kH, kD, kAll};
  const uint8_t advices[] = {0, dos::kFindSize, dos::kFindDateTime, dos::kFindAttributes,
                             dos::kFindSize | dos::kFindDateTime, dos::kFindAll};
  for (uint8_t advice : advices) {
    for (uint16_t word : words) {
      Reset();
      dos::AdviseFindFields(advice);
      const std::vector<Shown> shown = Search("C:\\WORK\\*.*", word);
      size_t at = 0;
      for (const Shown& e : expected) {
        if ((e.attrib & (kD | kH) & ~word) != 0) continue;  // not admitted
        const std::string what = e.name + " advice " + std::to_string(advice);
        ASSERT_LT(at, shown.size()) << what << " word " << word;
        const Shown& a = shown[at++];
        EXPECT_EQ(a.name, e.name) << what;
        EXPECT_EQ(a.attrib & (kD | kH), e.attrib & (kD | kH)) << what;
        if (advice & dos::kFindAttributes) EXPECT_EQ(a.attrib, e.attrib) << what;
        if (advice & dos::kFindSize) EXPECT_EQ(a.size, e.size) << what;
        if (advice & dos::kFindDateTime) EXPECT_EQ(a.date, e.date) << what;
        if (advice & dos::kFindDateTime) EXPECT_EQ(a.time, e.time) << what;
      }
      EXPECT_EQ(at, shown.size()) << int{advice} << " word " << word;
    }
  }
}

// The folder read examines the links, which must be followed, and its first
// entry, to see that its entries can be examined; every other entry's status
// waits. A search whose records need nothing of it leaves it waiting; any
// other takes it for every entry it hands out.
TEST_F(AdviceTree, NamesAloneSpareTheStatus) {
  constexpr uint64_t kRoot = 1;  // the root's one entry, WORK, examined as it is read
  constexpr uint64_t kLinks = 4;
  constexpr uint64_t kWaiting = 5 - 1;  // the entries that are no links, less the first
  struct Case {
    uint8_t advice;
    uint64_t calls;  // status calls of the search
  };
  const Case cases[] = {
      {0, 0},
      {dos::kFindSize, kWaiting},
      {dos::kFindDateTime, kWaiting},
      {dos::kFindAttributes, kWaiting},
      {dos::kFindAll, kWaiting},
  };
  for (const Case& c : cases) {
    Reset();
    dos::AdviseFindFields(c.advice);
    int rc = -1;
    First("C:\\WORK\\NOPE", rc);  // the folder read and looked up
    ASSERT_EQ(rc, dos::kErrFileNotFound);
    const uint64_t read = StatusCalls();
    EXPECT_EQ(read, kRoot + kLinks + 1) << int{c.advice};
    EXPECT_EQ(Search("C:\\WORK\\*.*").size(), 11u);
    EXPECT_EQ(StatusCalls() - read, c.calls) << int{c.advice};
  }
}

// An entry handed out without its status still has it waiting: a lookup of
// it by name, and a search that finds it once more advised otherwise, show
// it whole.
TEST_F(AdviceTree, StatusLeftOutStillWaits) {
  dos::AdviseFindFields(0);
  const std::vector<Shown> bare = Search("C:\\WORK\\*.*");
  ASSERT_FALSE(bare.empty());
  int rc = -1;
  const dos::FindRecord plain = First("C:\\WORK\\PLAIN.TXT", rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(plain.size, 5u);
  EXPECT_EQ(plain.date, DosDate(2012, 2, 3));
  EXPECT_EQ(plain.time, DosTime(4, 5, 8));
  dos::AdviseFindFields(dos::kFindAll);
  for (const Shown& s : Search("C:\\WORK\\*.*")) {
    if (s.name != "LOCKED.DAT") continue;
    EXPECT_EQ(s.attrib, dos::kAttrArchive | dos::kAttrReadOnly);
    EXPECT_EQ(s.date, DosDate(2014, 4, 5));
  }
}

// "." shows the folder's own record and ".." its parent's, however the
// folder was reached: a descent from a search that left the statuses out
// takes the status of the folder it goes into.
TEST_F(AdviceTree, DotEntriesAfterADescentWithoutStatuses) {
  dos::AdviseFindFields(0);
  Search("C:\\*.*");
  Search("C:\\WORK\\*.*");
  dos::AdviseFindFields(dos::kFindAll);
  struct Case {
    std::string folder;
    std::string name;
    uint16_t date;
    uint16_t time;
  };
  const Case cases[] = {
      {"C:\\WORK\\SUB", ".", DosDate(2015, 5, 6), DosTime(7, 8, 14)},
      {"C:\\WORK\\SUB", "..", DosDate(2011, 1, 2), DosTime(3, 4, 6)},
      {"C:\\WORK\\TOSUB", ".", DosDate(2015, 5, 6), DosTime(7, 8, 14)},
      {"C:\\WORK", ".", DosDate(2011, 1, 2), DosTime(3, 4, 6)},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (const Shown& s : Search(c.folder + "\\*.*")) {
      if (s.name != c.name) continue;
      found = true;
      EXPECT_EQ(s.date, c.date) << c.folder << " " << c.name;
      EXPECT_EQ(s.time, c.time) << c.folder << " " << c.name;
    }
    EXPECT_TRUE(found) << c.folder << " " << c.name;
  }
  EXPECT_EQ(Search("C:\\WORK\\TOSUB\\*.*").size(), 3u);  // ".", "..", INNER.TXT
  int rc = -1;
  First("C:\\WORK\\LOOP\\*.*", rc);
  EXPECT_EQ(rc, dos::kErrPathNotFound);  // a link into its own chain is a file
}

// The advice lasts until the kernel is reset, which reads every field again.
TEST_F(AdviceTree, ResetCarriesEveryField) {
  dos::AdviseFindFields(0);
  Reset();
  int rc = -1;
  First("C:\\WORK\\NOPE", rc);
  for (const Shown& s : Search("C:\\WORK\\P*.*")) EXPECT_EQ(s.size, 5u) << s.name;
}

}  // namespace
}  // namespace orlix::vdos
