// The stack of open searches' directory parts that the DOS runtime keeps,
// by which a status call is answered from the record of the entry a search
// has just handed out (the path rule itself is pathsplit's): records made
// here, no kernel.
#include "platform/dos/handedout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace orlix::rt::handedout {
namespace {

// A record as a search leaves it, holding one entry's name.
struct Record {
  FindRecord rec{};
  explicit Record(const char* name) { Name(name); }
  void Name(const char* name) {
    std::memset(rec.name, 0, sizeof rec.name);
    std::strncpy(rec.name, name, sizeof rec.name - 1);
  }
};

class DosHandedOutStack : public ::testing::Test {
 protected:
  void TearDown() override {
    for (Record* r : opened_) Closed(r->rec);
  }
  void Open(Record& r, const char* search) {
    Opened(r.rec, search);
    opened_.push_back(&r);
  }
  std::vector<Record*> opened_;
};

TEST_F(DosHandedOutStack, AnswersOnlyTheEntryHandedOutLast) {
  Record a("A.TXT");
  Open(a, "C:\\SUB\\*.*");
  EXPECT_EQ(Lookup("C:\\SUB\\A.TXT"), nullptr);  // opened, not yet handed out
  HandedOut(a.rec);
  EXPECT_EQ(Lookup("C:\\SUB\\A.TXT"), &a.rec);
  EXPECT_EQ(Lookup("C:\\SUB\\B.TXT"), nullptr);
  a.Name("B.TXT");
  HandedOut(a.rec);
  EXPECT_EQ(Lookup("C:\\SUB\\A.TXT"), nullptr);
  EXPECT_EQ(Lookup("C:\\SUB\\B.TXT"), &a.rec);
  Closed(a.rec);
  EXPECT_EQ(Lookup("C:\\SUB\\B.TXT"), nullptr);
  HandedOut(a.rec);  // a record of no open search is not remembered
  EXPECT_EQ(Lookup("C:\\SUB\\B.TXT"), nullptr);
}

// A search opened inside another, below it and elsewhere: each keeps its
// own directory part whichever closes first.
TEST_F(DosHandedOutStack, NestedSearchesKeepTheirOwnDirectories) {
  Record outer("SUB");
  Record below("X.TXT");
  Record elsewhere("Y.C");
  Open(outer, "C:\\T\\*.*");
  HandedOut(outer.rec);
  Open(below, "C:\\T\\SUB\\*.*");
  HandedOut(below.rec);
  EXPECT_EQ(Lookup("C:\\T\\SUB\\X.TXT"), &below.rec);
  Open(elsewhere, "D:\\Q\\*.C");
  HandedOut(elsewhere.rec);
  EXPECT_EQ(Lookup("D:\\Q\\Y.C"), &elsewhere.rec);

  // The middle one closes first; the others are untouched.
  Closed(below.rec);
  HandedOut(elsewhere.rec);
  EXPECT_EQ(Lookup("D:\\Q\\Y.C"), &elsewhere.rec);
  Closed(elsewhere.rec);
  outer.Name("TWO");
  HandedOut(outer.rec);
  EXPECT_EQ(Lookup("C:\\T\\TWO"), &outer.rec);

  // A search opened after those closed reuses their room.
  Record again("Z");
  Open(again, "C:\\T\\TWO\\*.*");
  HandedOut(again.rec);
  EXPECT_EQ(Lookup("C:\\T\\TWO\\Z"), &again.rec);
  outer.Name("THREE");
  HandedOut(outer.rec);
  EXPECT_EQ(Lookup("C:\\T\\THREE"), &outer.rec);
}

TEST_F(DosHandedOutStack, OpeningAgainReplacesTheDirectory) {
  Record r("A");
  Open(r, "C:\\ONE\\*.*");
  Opened(r.rec, "C:\\TWO\\*.*");
  HandedOut(r.rec);
  EXPECT_EQ(Lookup("C:\\ONE\\A"), nullptr);
  EXPECT_EQ(Lookup("C:\\TWO\\A"), &r.rec);
}

// More searches than the stack keeps, and directory parts too long for its
// text: those entries are searched for, the others still answered.
TEST_F(DosHandedOutStack, WhatDoesNotFitIsNotRemembered) {
  std::vector<Record> records(64, Record("F"));
  std::string dir = "C:\\";
  std::vector<std::string> dirs;
  for (size_t i = 0; i < records.size(); ++i) {
    dir += "A\\";
    dirs.push_back(dir);
    Open(records[i], (dir + "*.*").c_str());
  }
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    HandedOut(records[i].rec);
    if (Lookup((dirs[i] + "F").c_str()) == &records[i].rec) {
      EXPECT_EQ(kept, i) << "a search kept after one that was not";
      ++kept;
    }
  }
  EXPECT_GE(kept, 30u);
  EXPECT_LT(kept, records.size());

  for (Record& r : records) Closed(r.rec);

  // Two long directory parts, the second not below the first: the text
  // holds the first alone.
  Record first("P");
  Record second("Q");
  const std::string one = "C:\\" + std::string(100, 'B') + "\\";
  const std::string two = "D:\\" + std::string(100, 'C') + "\\";
  Open(first, (one + "*.*").c_str());
  Open(second, (two + "*.*").c_str());
  HandedOut(second.rec);
  EXPECT_EQ(Lookup((two + "Q").c_str()), nullptr);
  HandedOut(first.rec);
  EXPECT_EQ(Lookup((one + "P").c_str()), &first.rec);
}

}  // namespace
}  // namespace orlix::rt::handedout
