// The statuses a search asks for ahead, side by side, while it hands out
// the entries whose statuses have come: every other kernel call that meets
// the batch under way (a lookup of an entry it has asked for, a search of
// another folder, a search let go of, a folder let go of, a reset) sees each
// entry's own status, and leaves nothing of the batch behind.
#include <stdio.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "host/vdos_fixture.h"

namespace orlix::vdos {
namespace {

using Batch = VdosDrive;

constexpr int kWork = 1500;  // more than a thread's run many times over
constexpr int kOther = 600;

uint16_t DosTime(int h, int m, int s) { return static_cast<uint16_t>(h << 11 | m << 5 | s / 2); }

class BatchTree : public Batch {
 protected:
  void SetUp() override {
    Batch::SetUp();
    Dir("work");
    Dir("other");
    for (int i = 0; i < kWork; ++i) MakeFile("work", i);
    for (int i = 0; i < kOther; ++i) MakeFile("other", i);
    for (int d = 0; d < 8; ++d) {
      Dir("small" + std::to_string(d));
      File("small" + std::to_string(d) + "/x.txt");
    }
  }

  // F0000.DAT .. of i bytes, i * 2 seconds after the fixture's time.
  void MakeFile(const std::string& folder, int i) {
    char name[32];
    snprintf(name, sizeof name, "%s/f%04d.dat", folder.c_str(), i);
    File(name, std::string(static_cast<size_t>(i % 50), 'x'), kTime + 2 * i);
  }

  // True when the record shows file i of the tree as it was made.
  static bool Shows(const dos::FindRecord& rec, int i) {
    int n = -1;
    if (sscanf(rec.name, "F%4d.DAT", &n) != 1 || n != i) return false;
    return rec.size == static_cast<uint32_t>(i % 50) &&
           rec.time == DosTime(4, (306 + 2 * i) / 60 % 60, (306 + 2 * i) % 60) &&
           rec.attrib == dos::kAttrArchive;
  }

  // Takes the next record of the search held in rec; false at its end.
  static bool Next(dos::FindRecord& rec) {
    dos::SetTransferArea(&rec);
    return dos::FindNext() == 0;
  }
};

TEST_F(BatchTree, OtherCallsMeetTheBatchUnderWay) {
  dos::FindRecord work{};
  dos::SetTransferArea(&work);
  ASSERT_EQ(dos::FindFirst("C:\\WORK\\F*.*", 0), 0);
  int seen = 0;
  ASSERT_TRUE(Shows(work, seen++));
  for (; seen < 10; ++seen) ASSERT_TRUE(Next(work) && Shows(work, seen)) << seen;

  // A lookup of an entry far ahead, which the batch has asked for.
  int rc = -1;
  EXPECT_TRUE(Shows(First("C:\\WORK\\F1000.DAT", rc), 1000));
  EXPECT_EQ(rc, 0);

  // A whole search of another folder, whose batch follows this one's.
  dos::FindRecord other{};
  dos::SetTransferArea(&other);
  int count = 0;
  for (int r = dos::FindFirst("C:\\OTHER\\*.DAT", 0); r == 0; r = dos::FindNext())
    EXPECT_TRUE(Shows(other, count++)) << count;
  EXPECT_EQ(count, kOther);

  for (; Next(work); ++seen) ASSERT_TRUE(Shows(work, seen)) << seen;
  EXPECT_EQ(seen, kWork);
}

// A search that is let go of with its batch under way (its record starts
// another search), and its folder's entries let go of as other folders are
// read, leaves a folder that a later search reads again whole.
TEST_F(BatchTree, FolderLetGoWithItsBatchUnderWay) {
  for (int round = 0; round < 3; ++round) {
    dos::FindRecord rec{};
    dos::SetTransferArea(&rec);
    ASSERT_EQ(dos::FindFirst("C:\\WORK\\*.DAT", 0), 0);
    ASSERT_TRUE(Shows(rec, 0));
    ASSERT_TRUE(Next(rec) && Shows(rec, 1));
    dos::SetTransferArea(&rec);
    ASSERT_EQ(dos::FindFirst("C:\\SMALL0\\*.*", 0), 0);
    for (int d = 1; d < 8; ++d) {
      int rc = -1;
      First("C:\\SMALL" + std::to_string(d) + "\\X.TXT", rc);
      EXPECT_EQ(rc, 0) << d;
    }
  }
  dos::FindRecord rec{};
  dos::SetTransferArea(&rec);
  int count = 0;
  for (int r = dos::FindFirst("C:\\WORK\\*.DAT", 0); r == 0; r = dos::FindNext())
    EXPECT_TRUE(Shows(rec, count++)) << count;
  EXPECT_EQ(count, kWork);
}

// A reset with a batch under way, and a search of a folder whose entries
// change on the host between resets.
TEST_F(BatchTree, ResetWithTheBatchUnderWay) {
  for (int round = 0; round < 3; ++round) {
    dos::FindRecord rec{};
    dos::SetTransferArea(&rec);
    ASSERT_EQ(dos::FindFirst("C:\\WORK\\*.DAT", 0), 0);
    EXPECT_TRUE(Shows(rec, 0));
    Reset();
    ASSERT_EQ(unlink(Host("work/f0000.dat").c_str()), 0);
    MakeFile("work", 0);
  }
}

}  // namespace
}  // namespace orlix::vdos
