// What the virtual DOS's find records carry (attributes, times, sizes), the
// attribute rule, symlinks, searches under way at once, the cost of a
// listing, and files read through handles.
#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/vdos_fixture.h"
#include "support/utc.h"

namespace orlix::vdos {
namespace {

using Search = VdosDrive;
// The records show UTC: the fixture's zone is GMT0.
using testsupport::Utc;

constexpr uint16_t kAll = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

uint16_t DosDate(int year, int mon, int day) { return static_cast<uint16_t>((year - 1980) << 9 | mon << 5 | day); }
uint16_t DosTime(int h, int m, int s) { return static_cast<uint16_t>(h << 11 | m << 5 | s / 2); }

TEST_F(Search, Attributes) {
  Dir("work");
  File("work/plain.txt");
  File("work/.hidden");
  File("work/locked.txt");
  ASSERT_EQ(chmod(Host("work/locked.txt").c_str(), 0444), 0);
  Dir("work/sub");
  Dir("work/.cache");
  Dir("work/frozen");
  ASSERT_EQ(chmod(Host("work/frozen").c_str(), 0555), 0);
  struct Case {
    std::string name;
    uint8_t attrib;
  };
  const Case cases[] = {
      {"PLAIN.TXT", dos::kAttrArchive},
      {"HIDDEN~1", dos::kAttrArchive | dos::kAttrHidden},
      {"LOCKED.TXT", dos::kAttrArchive | dos::kAttrReadOnly},
      {"SUB", dos::kAttrDirectory},
      {"CACHE~1", dos::kAttrDirectory | dos::kAttrHidden},
      {"FROZEN", dos::kAttrDirectory | dos::kAttrReadOnly},
      {".", dos::kAttrDirectory},
  };
  for (const Case& c : cases) {
    int rc = -1;
    const dos::FindRecord rec = First("C:\\WORK\\" + c.name, rc, kAll);
    ASSERT_EQ(rc, 0) << c.name;
    EXPECT_EQ(rec.attrib, c.attrib) << c.name;
  }
}

// Ordinary entries are always found; one with the hidden, system or
// directory attribute only when the word holds every such attribute it has.
TEST_F(Search, AttributeMask) {
  Dir("work");
  File("work/a.txt");
  File("work/.h");
  ASSERT_EQ(chmod(Host("work/a.txt").c_str(), 0444), 0);
  Dir("work/d");
  Dir("work/.hd");
  struct Case {
    uint16_t mask;
    std::string names;
  };
  const Case cases[] = {
      {0, "A.TXT"},
      {dos::kAttrReadOnly | dos::kAttrArchive, "A.TXT"},
      {dos::kAttrHidden, "A.TXT H~1"},
      {dos::kAttrDirectory, ". .. A.TXT D"},
      {dos::kAttrHidden | dos::kAttrDirectory, ". .. A.TXT D HD~1 H~1"},
      {dos::kAttrVolume, "A.TXT"},  // there are no volume labels
      {0x7FFF, ". .. A.TXT D HD~1 H~1"},  // byte order: "D" before "~"
  };
  for (const Case& c : cases) EXPECT_EQ(Names("C:\\WORK\\*.*", c.mask), c.names) << c.mask;
}

// A search that requires the directory attribute finds directories alone,
// symlinks to folders among them, and passes the rest by.
TEST_F(Search, RequiredDirectories) {
  Dir("work");
  File("work/a.txt");
  File("work/.h");
  Dir("work/d");
  Dir("work/.hd");
  Link(Host("work/d"), "work/ld");
  Link(Host("work/a.txt"), "work/lf");
  dos::FindRecord rec{};
  dos::SetTransferArea(&rec);
  std::string names;
  for (int rc = dos::FindFirst("C:\\WORK\\*.*", kAll, dos::kAttrDirectory); rc == 0;
       rc = dos::FindNext()) {
    names += std::string(names.empty() ? "" : " ") + rec.name;
    EXPECT_NE(rec.attrib & dos::kAttrDirectory, 0) << rec.name;
  }
  EXPECT_EQ(names, ". .. D HD~1 LD");
  int rc = -1;
  First("C:\\WORK\\A.*", rc);
  EXPECT_EQ(rc, 0);  // a search that requires nothing finds files as before
}

TEST_F(Search, Times) {
  Dir("work");
  struct Case {
    std::string name;
    time_t mtime;
    uint16_t date;
    uint16_t time;
  };
  const Case cases[] = {
      {"odd.txt", Utc(2001, 2, 3, 4, 5, 7), DosDate(2001, 2, 3), DosTime(4, 5, 6)},  // seconds down to even
      {"even.txt", Utc(1999, 12, 31, 23, 59, 58), DosDate(1999, 12, 31), DosTime(23, 59, 58)},
      {"first.txt", Utc(1980, 1, 1, 0, 0, 0), DosDate(1980, 1, 1), 0},
      {"old.txt", Utc(1975, 6, 1, 12, 0, 0), DosDate(1980, 1, 1), 0},  // clamped to DOS's range
      {"epoch.txt", 0, DosDate(1980, 1, 1), 0},
      {"last.txt", Utc(2107, 12, 31, 23, 59, 59), DosDate(2107, 12, 31), DosTime(23, 59, 58)},
      {"future.txt", Utc(2200, 1, 1, 0, 0, 0), DosDate(2107, 12, 31), DosTime(23, 59, 58)},
  };
  for (const Case& c : cases) File("work/" + c.name, "", c.mtime);
  for (const Case& c : cases) {
    int rc = -1;
    const dos::FindRecord rec = First("C:\\WORK\\" + c.name, rc);
    ASSERT_EQ(rc, 0) << c.name;
    EXPECT_EQ(rec.date, c.date) << c.name;
    EXPECT_EQ(rec.time, c.time) << c.name;
  }
}

// "." carries the folder's own time, ".." its parent's; a drive's root has
// the first DOS date at midnight.
TEST_F(Search, TimesOfDotEntries) {
  Dir("work", Utc(2010, 5, 6, 7, 8, 10));
  Dir("work/sub", Utc(2020, 1, 2, 3, 4, 6));
  SetTime("work", Utc(2010, 5, 6, 7, 8, 10));
  struct Case {
    std::string path;
    uint16_t date;
    uint16_t time;
  };
  const Case cases[] = {
      {"C:\\WORK\\SUB\\.", DosDate(2020, 1, 2), DosTime(3, 4, 6)},
      {"C:\\WORK\\SUB\\..", DosDate(2010, 5, 6), DosTime(7, 8, 10)},
      {"C:\\WORK\\.", DosDate(2010, 5, 6), DosTime(7, 8, 10)},
      {"C:\\WORK\\..", DosDate(1980, 1, 1), 0},
  };
  for (const Case& c : cases) {
    int rc = -1;
    const dos::FindRecord rec = First(c.path, rc);
    ASSERT_EQ(rc, 0) << c.path;
    EXPECT_EQ(rec.date, c.date) << c.path;
    EXPECT_EQ(rec.time, c.time) << c.path;
    EXPECT_EQ(rec.attrib, dos::kAttrDirectory) << c.path;
  }
}

TEST_F(Search, SizesInFull) {
  Dir("work");
  File("work/small.txt", "hello");
  Dir("work/sub");
  struct Case {
    std::string name;
    uint64_t size;
  };
  const Case cases[] = {
      {"big.dat", (uint64_t{5} << 30) + 7},       // 5 GiB and 7 bytes
      {"edge.dat", uint64_t{0xFFFFFFFF}},
      {"four.dat", uint64_t{1} << 32},
  };
  for (const Case& c : cases) {
    File("work/" + c.name);
    ASSERT_EQ(truncate(Host("work/" + c.name).c_str(), static_cast<off_t>(c.size)), 0);
  }
  for (const Case& c : cases) {
    int rc = -1;
    const dos::FindRecord rec = First("C:\\WORK\\" + c.name, rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(rec.size, static_cast<uint32_t>(c.size)) << c.name;
    EXPECT_EQ(rec.sizeHigh, static_cast<uint32_t>(c.size >> 32)) << c.name;
  }
  int rc = -1;
  EXPECT_EQ(First("C:\\WORK\\SMALL.TXT", rc).size, 5u);
  const dos::FindRecord dir = First("C:\\WORK\\SUB", rc);
  EXPECT_EQ(dir.size, 0u);
  EXPECT_EQ(dir.sizeHigh, 0u);
}

// Links are followed, except a broken one and a directory link back into
// its own chain of folders, which show as empty files.
TEST_F(Search, Symlinks) {
  Dir("work");
  Dir("work/real");
  File("work/real/inside.txt", "abc");
  File("work/target.txt", "12345678");
  Link("real", "work/tosub");
  Link("target.txt", "work/tofile");
  Link(".", "work/self");
  Link("..", "work/up");
  Link(root_, "work/toroot");
  Link("missing", "work/broken");
  Link("../..", "work/real/upup");
  struct Case {
    std::string path;
    uint8_t attrib;
    uint32_t size;
  };
  const Case cases[] = {
      {"C:\\WORK\\TOSUB", dos::kAttrDirectory, 0},
      {"C:\\WORK\\TOFILE", dos::kAttrArchive, 8},
      {"C:\\WORK\\SELF", dos::kAttrArchive, 0},
      {"C:\\WORK\\UP", dos::kAttrArchive, 0},
      {"C:\\WORK\\TOROOT", dos::kAttrArchive, 0},
      {"C:\\WORK\\BROKEN", dos::kAttrArchive, 0},
      {"C:\\WORK\\REAL\\UPUP", dos::kAttrArchive, 0},
      {"C:\\WORK\\TOSUB\\UPUP", dos::kAttrArchive, 0},
  };
  for (const Case& c : cases) {
    int rc = -1;
    const dos::FindRecord rec = First(c.path, rc, kAll);
    ASSERT_EQ(rc, 0) << c.path;
    EXPECT_EQ(rec.attrib, c.attrib) << c.path;
    EXPECT_EQ(rec.size, c.size) << c.path;
  }
  EXPECT_EQ(Names("C:\\WORK\\TOSUB\\*.*"), ". .. INSIDE.TXT UPUP");
  int rc = -1;
  First("C:\\WORK\\SELF\\*.*", rc);
  EXPECT_EQ(rc, dos::kErrPathNotFound);
}

// Each search keeps its state in its own record: searches interleaved step
// by step give what each gives alone, and an ended one stays ended.
TEST_F(Search, SearchesUnderWayAtOnce) {
  Dir("a");
  Dir("b");
  for (const char* n : {"a/1.txt", "a/2.txt", "a/3.c", "b/x.txt", "b/y.txt"}) File(n);
  const std::string specs[] = {"C:\\A\\*.*", "C:\\A\\*.TXT", "C:\\B\\*.TXT", "C:\\*.*"};
  std::vector<std::string> alone;
  for (const std::string& s : specs) alone.push_back(Names(s, dos::kAttrDirectory));

  dos::FindRecord recs[4]{};
  std::vector<std::string> together(4);
  bool live[4];
  for (int i = 0; i < 4; ++i) {
    dos::SetTransferArea(&recs[i]);
    live[i] = dos::FindFirst(specs[i].c_str(), dos::kAttrDirectory) == 0;
    if (live[i]) together[i] = recs[i].name;
  }
  for (bool any = true; any;) {
    any = false;
    for (int i = 0; i < 4; ++i) {
      if (!live[i]) continue;
      dos::SetTransferArea(&recs[i]);
      live[i] = dos::FindNext() == 0;
      if (live[i]) together[i] += std::string(" ") + recs[i].name;
      any = any || live[i];
    }
  }
  EXPECT_EQ(together, alone);
  EXPECT_EQ(alone[1], "1.TXT 2.TXT");
  dos::SetTransferArea(&recs[0]);
  EXPECT_EQ(dos::FindNext(), dos::kErrNoMoreFiles);
}

// A listing and a status search of every entry read each host folder once.
TEST_F(Search, EachFolderReadOnce) {
  Dir("work");
  for (int d = 0; d < 5; ++d) {
    const std::string dir = "work/dir" + std::to_string(d);
    Dir(dir);
    for (int f = 0; f < 40; ++f) File(dir + "/File Number " + std::to_string(f) + ".txt");
  }
  Enter("work");
  const std::string top = Names("*.*");
  size_t entries = 0;
  for (int d = 0; d < 5; ++d) {
    const std::string dir = "DIR" + std::to_string(d);
    dos::FindRecord list{};
    dos::SetTransferArea(&list);
    for (int rc = dos::FindFirst((dir + "\\*.*").c_str(), kAll); rc == 0; rc = dos::FindNext()) {
      int found = -1;
      First(dir + "\\" + list.name, found, kAll);  // the status call of each entry
      EXPECT_EQ(found, 0) << list.name;
      dos::SetTransferArea(&list);
      ++entries;
    }
  }
  EXPECT_EQ(entries, 5u * 42u);
  EXPECT_EQ(top, ". .. DIR0 DIR1 DIR2 DIR3 DIR4");
  EXPECT_EQ(FolderReads(), 1u + 1u + 5u);  // the root, WORK, its five folders
}

// A folder's entries stay in memory while a search holds it: a search that
// reaches its end, or whose record starts another search, lets go, so a walk
// over many folders holds a few of them at a time, never all it has seen. A
// search whose hold was let go (here: beyond the most searches kept under
// way) still yields the rest of its folder, read again.
TEST_F(Search, FoldersLetGoWhenNoSearchHoldsThem) {
  constexpr int kFolders = 150;
  constexpr int kFiles = 6;
  Dir("work");
  for (int d = 0; d < kFolders; ++d) {
    const std::string dir = "work/d" + std::to_string(d);
    Dir(dir);
    for (int f = 0; f < kFiles; ++f) File(dir + "/f" + std::to_string(f) + ".txt");
  }
  // Far fewer than every folder's entries: the root's, WORK's and a few more.
  const size_t bound = 1 + kFolders + 8 * (kFiles + 2);

  // Each search to its end.
  for (int d = 0; d < kFolders; ++d) {
    EXPECT_EQ(Names("C:\\WORK\\D" + std::to_string(d) + "\\*.TXT"), "F0.TXT F1.TXT F2.TXT F3.TXT F4.TXT F5.TXT");
    ASSERT_LE(EntriesInMemory(), bound) << d;
  }
  // One record, each search left by the next one in it.
  dos::FindRecord one{};
  dos::SetTransferArea(&one);
  for (int d = 0; d < kFolders; ++d) {
    ASSERT_EQ(dos::FindFirst(("C:\\WORK\\D" + std::to_string(d) + "\\*.*").c_str(), 0), 0);
    ASSERT_LE(EntriesInMemory(), bound) << d;
  }
  // A record of its own for each search, none ended; the first goes on last.
  std::vector<dos::FindRecord> records(kFolders);
  for (int d = 0; d < kFolders; ++d) {
    dos::SetTransferArea(&records[d]);
    ASSERT_EQ(dos::FindFirst(("C:\\WORK\\D" + std::to_string(d) + "\\*.TXT").c_str(), 0), 0);
    ASSERT_STREQ(records[d].name, "F0.TXT");
  }
  dos::SetTransferArea(&records[0]);
  std::string rest;
  while (dos::FindNext() == 0) rest += std::string(records[0].name) + " ";
  EXPECT_EQ(rest, "F1.TXT F2.TXT F3.TXT F4.TXT F5.TXT ");
}

// An entry's status is taken when a search hands it out or a lookup names
// it: one removed on the host after its folder was read is passed by, and a
// lookup of it finds nothing, rather than showing a status made up.
TEST_F(Search, EntryGoneSinceTheFolderWasRead) {
  Dir("work");
  for (const char* n : {"work/1.txt", "work/2.txt", "work/3.txt", "work/4.txt"}) File(n, "abc");
  // The folder's first host entry is examined as the folder is read, to see
  // that its entries can be: the one removed is another.
  std::string first;
  if (DIR* d = opendir(Host("work").c_str())) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') {
        first = e->d_name;
        break;
      }
    }
    closedir(d);
  }
  const std::string gone = first == "3.txt" ? "4" : "3";
  dos::FindRecord rec{};
  dos::SetTransferArea(&rec);
  ASSERT_EQ(dos::FindFirst("C:\\WORK\\*.TXT", 0), 0);
  std::string names = rec.name;
  ASSERT_EQ(unlink(Host("work/" + gone + ".txt").c_str()), 0);
  while (dos::FindNext() == 0) {
    names += std::string(" ") + rec.name;
    EXPECT_EQ(rec.size, 3u) << rec.name;
  }
  EXPECT_EQ(names, gone == "3" ? "1.TXT 2.TXT 4.TXT" : "1.TXT 2.TXT 3.TXT");
  int rc = -1;
  First("C:\\WORK\\" + gone + ".TXT", rc);
  EXPECT_EQ(rc, dos::kErrFileNotFound);
}

// A search of a large folder takes the statuses of many entries at once
// (side by side where the machine can): each record still shows its own
// entry, links as they lead, and an entry removed before the search reached
// it is passed by, in this search and in every later one.
TEST_F(Search, StatusesTakenAheadShowTheirOwnEntries) {
  constexpr int kFiles = 1200;  // more than one batch of statuses
  constexpr int kDirs = 30;
  Dir("work");
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    snprintf(name, sizeof name, "work/f%04d.dat", i);
    File(name);
    ASSERT_EQ(truncate(Host(name).c_str(), 7 * i), 0);
    SetTime(name, kTime + 2 * i);
  }
  for (int i = 0; i < kDirs; ++i) Dir("work/d" + std::to_string(i));
  Link("f0003.dat", "work/tofile");
  Link("nowhere", "work/broken");
  Link(".", "work/loop");
  // The folder is read by a lookup that finds nothing, then entries go.
  int rc = -1;
  First("C:\\WORK\\NOPE.X", rc);
  ASSERT_EQ(rc, dos::kErrFileNotFound);
  const auto removed = [](int i) { return i % 97 == 5; };
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    snprintf(name, sizeof name, "work/f%04d.dat", i);
    if (removed(i)) ASSERT_EQ(unlink(Host(name).c_str()), 0);
  }
  for (int pass = 0; pass < 2; ++pass) {
    int files = 0;
    int dirs = 0;
    dos::FindRecord rec{};
    dos::SetTransferArea(&rec);
    for (int r = dos::FindFirst("C:\\WORK\\*.*", kAll); r == 0; r = dos::FindNext()) {
      const std::string name = rec.name;
      int i = -1;
      if (sscanf(rec.name, "F%4d.DAT", &i) == 1) {
        ++files;
        EXPECT_FALSE(removed(i)) << name;
        EXPECT_EQ(rec.size, 7u * i) << name;
        EXPECT_EQ(rec.attrib, dos::kAttrArchive) << name;
        EXPECT_EQ(rec.time, DosTime(4, (306 + 2 * i) / 60, (306 + 2 * i) % 60)) << name;
      } else if (name[0] == 'D' || name == "." || name == "..") {
        ++dirs;
        EXPECT_EQ(rec.attrib, dos::kAttrDirectory) << name;
      } else if (name == "TOFILE") {
        EXPECT_EQ(rec.size, 21u);
        EXPECT_EQ(rec.attrib, dos::kAttrArchive);
      } else {
        EXPECT_TRUE(name == "BROKEN" || name == "LOOP") << name;
        EXPECT_EQ(rec.size, 0u) << name;
        EXPECT_EQ(rec.attrib, dos::kAttrArchive) << name;
      }
    }
    EXPECT_EQ(files, kFiles - 13) << pass;
    EXPECT_EQ(dirs, kDirs + 2) << pass;
  }
  std::string onlyDirs;
  dos::FindRecord rec{};
  dos::SetTransferArea(&rec);
  for (int r = dos::FindFirst("C:\\WORK\\*.*", kAll, dos::kAttrDirectory); r == 0; r = dos::FindNext())
    onlyDirs += std::string(rec.name) + " ";
  EXPECT_EQ(onlyDirs.substr(0, 16), ". .. D0 D1 D10 D");
  EXPECT_EQ(std::count(onlyDirs.begin(), onlyDirs.end(), ' '), kDirs + 2);
}

TEST_F(Search, FilesThroughHandles) {
  Dir("work");
  File("work/Long Name.text", "first line\r\nsecond\r\n");
  File("work/short.txt", "abc");
  Enter("work");
  struct Case {
    std::string path;
    int rc;
    std::string text;
  };
  const Case cases[] = {
      {"LONGNA~1.TEX", 0, "first line\r\nsecond\r\n"},
      {"C:\\WORK\\SHORT.TXT", 0, "abc"},
      {"c:/work/short.txtx", 0, "abc"},
      {"NOPE.TXT", dos::kErrFileNotFound, ""},
      {"NOPE\\SHORT.TXT", dos::kErrPathNotFound, ""},
      {"C:\\WORK", dos::kErrAccessDenied, ""},
      {"..", dos::kErrAccessDenied, ""},
      {"*.TXT", dos::kErrFileNotFound, ""},
      {"Q:\\SHORT.TXT", dos::kErrPathNotFound, ""},
  };
  for (const Case& c : cases) {
    uint16_t handle = 0;
    ASSERT_EQ(dos::Open(c.path.c_str(), 0, handle), c.rc) << c.path;
    if (c.rc != 0) continue;
    EXPECT_GT(handle, 2);
    std::string text;
    char buf[4];
    uint16_t got = 0;
    do {
      ASSERT_EQ(dos::Read(handle, buf, sizeof buf, got), 0);
      text.append(buf, got);
    } while (got != 0);
    EXPECT_EQ(text, c.text) << c.path;
    EXPECT_EQ(dos::Close(handle), 0);
    EXPECT_EQ(dos::Close(handle), dos::kErrInvalidHandle);
    EXPECT_EQ(dos::Read(handle, buf, sizeof buf, got), dos::kErrInvalidHandle);
  }
  uint16_t handle = 0;
  EXPECT_EQ(dos::Open("SHORT.TXT", 1, handle), dos::kErrAccessDenied);  // the kernel only reads
}

TEST_F(Search, CommandTailAndEnvironment) {
  SetCommandTail("/r C:\\WORK");
  const dos::CommandTail tail = dos::GetCommandTail();
  ASSERT_EQ(tail.length, 10);
  EXPECT_EQ(std::string(tail.text, 11), "/r C:\\WORK\r");
  SetCommandTail(std::string(200, 'x'));
  EXPECT_EQ(dos::GetCommandTail().length, 127);
  EXPECT_EQ(dos::GetCommandTail().text[127], '\r');
  setenv("ORLIX_TEST_VALUE", "v", 1);
  EXPECT_STREQ(dos::GetEnvironment("ORLIX_TEST_VALUE"), "v");
  EXPECT_EQ(dos::GetEnvironment("orlix_test_value"), nullptr);  // names compare exactly
  unsetenv("ORLIX_TEST_VALUE");
}

}  // namespace
}  // namespace orlix::vdos
