// Drives, current directories, path lookups and the order of entries in the
// virtual DOS, on fixture folders.
#include <string>

#include <gtest/gtest.h>

#include "dos/vdos_fixture.h"

namespace orlix::vdos {
namespace {

using Drives = VdosDrive;

std::string CurrentDirectory(uint8_t drive, int& rc) {
  char out[64] = "unset";
  rc = dos::GetCurrentDirectory(drive, out);
  return out;
}

TEST_F(Drives, CurrentDriveAndDirectory) {
  Dir("work");
  Dir("work/Sub Folder");
  Dir("work/Sub Folder/deep");
  Dir("other");
  struct Case {
    std::string mapD;   // host folder of D:, "" for none
    std::string cwd;    // below the fixture, or "/" for a folder outside every drive
    uint8_t drive;      // current drive, 0 = A:
    std::string dir;    // current directory of the current drive
  };
  const Case cases[] = {
      {"", "", 2, ""},
      {"", "work", 2, "WORK"},
      {"", "work/Sub Folder/deep", 2, "WORK\\SUBFOL~1\\DEEP"},
      {"work", "work/Sub Folder", 3, "SUBFOL~1"},  // the deepest mapping wins
      {"work", "other", 2, "OTHER"},
      {"work", "/", 2, ""},                        // outside every drive: C: at its root
  };
  for (const Case& c : cases) {
    if (c.mapD.empty()) {
      unsetenv("ORLIX_DRIVE_D");
    } else {
      setenv("ORLIX_DRIVE_D", Host(c.mapD).c_str(), 1);
    }
    if (c.cwd == "/") {
      ASSERT_EQ(chdir("/"), 0);
      Reset();
    } else {
      Enter(c.cwd);
    }
    int rc = -1;
    EXPECT_EQ(dos::GetCurrentDrive(), c.drive) << c.cwd;
    EXPECT_EQ(CurrentDirectory(0, rc), c.dir) << c.cwd;
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(CurrentDirectory(static_cast<uint8_t>(c.drive + 1), rc), c.dir) << c.cwd;
  }
}

TEST_F(Drives, OtherDrivesAtTheirRootAndUnmappedLetters) {
  Dir("work");
  Dir("aux");
  MapDrive('D', Host("aux"));
  Enter("work");
  int rc = -1;
  EXPECT_EQ(CurrentDirectory(4, rc), "");  // D:
  EXPECT_EQ(rc, 0);
  CurrentDirectory(5, rc);  // E: is no drive
  EXPECT_EQ(rc, dos::kErrInvalidDrive);
  CurrentDirectory(27, rc);
  EXPECT_EQ(rc, dos::kErrInvalidDrive);
  // A search on a letter that is no drive fails as a missing path.
  int found = -1;
  First("E:\\*.*", found);
  EXPECT_EQ(found, dos::kErrPathNotFound);
}

// A current directory whose DOS form outgrows DOS's 63 characters cannot be
// named: asking for it fails rather than naming another directory.
TEST_F(Drives, CurrentDirectoryTooLongForDos) {
  std::string rel;
  for (int i = 0; i < 7; ++i) {
    rel += (rel.empty() ? "" : "/") + std::string("LEVEL00") + static_cast<char>('0' + i);
    Dir(rel);
  }
  Enter(rel);  // 7 x 8 characters and 6 separators: 62, still fine
  int rc = -1;
  EXPECT_EQ(CurrentDirectory(0, rc).size(), 62u);
  EXPECT_EQ(rc, 0);
  rel += "/XY";
  Dir(rel);
  Enter(rel);
  CurrentDirectory(0, rc);
  EXPECT_EQ(rc, dos::kErrPathNotFound);
  int found = -1;
  First("*.*", found);
  EXPECT_EQ(found, dos::kErrPathNotFound);
  EXPECT_EQ(Names("C:\\LEVEL000\\*.*"), ". .. LEVEL001");
}

TEST_F(Drives, WithoutMappingCIsTheHostRoot) {
  unsetenv("ORLIX_DRIVE_C");
  File("marker.txt");
  Enter("");
  EXPECT_EQ(dos::GetCurrentDrive(), 2);
  int rc = -1;
  const std::string cwd = CurrentDirectory(0, rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(Names("MARKER.TXT"), "MARKER.TXT");
  EXPECT_EQ(Names("C:\\" + cwd + "\\MARKER.TXT"), "MARKER.TXT");
}

TEST_F(Drives, Lookups) {
  Dir("work");
  Dir("work/Long Directory Name");
  File("work/Long Directory Name/file.txt");
  Dir("work/sub");
  File("work/sub/Data File.text");
  File("work/sub/plain.c");
  File("work/sub/notes.txt");
  Dir("work/longname");
  File("work/longname/in.txt");
  Enter("work");
  struct Case {
    std::string path;
    std::string names;  // what the search finds, or the error code
  };
  const Case cases[] = {
      {"C:\\WORK\\SUB\\PLAIN.C", "PLAIN.C"},
      {"c:\\work\\sub\\plain.c", "PLAIN.C"},             // case-insensitive
      {"C:/work/sub/plain.c", "PLAIN.C"},                // "/" separates too
      {"C:\\\\WORK\\\\SUB\\PLAIN.C", "PLAIN.C"},         // doubled separators
      {"SUB\\PLAIN.C", "PLAIN.C"},                       // from the current directory
      {"\\WORK\\SUB\\PLAIN.C", "PLAIN.C"},               // from the root of the current drive
      {"C:SUB\\PLAIN.C", "PLAIN.C"},
      {"SUB\\.\\..\\SUB\\PLAIN.C", "PLAIN.C"},
      {"C:\\..\\..\\WORK\\SUB\\PLAIN.C", "PLAIN.C"},     // ".." at the root stays there
      {"SUB\\DATAFI~1.TEX", "DATAFI~1.TEX"},             // by alias
      {"LONGDI~1\\FILE.TXT", "FILE.TXT"},
      {"longdi~1\\*.*", ". .. FILE.TXT"},
      {"SUB\\NOTES.TXTX", "NOTES.TXT"},                 // components cut to 8.3 first
      {"C:\\WORK\\LONGNAMEXTRA\\IN.TXT", "IN.TXT"},
      {"C:\\WORK\\LONGNAMEXTRA.TXT\\IN.TXT", "3"},
      {"C:\\WORK.XYZW\\SUB\\PLAIN.C", "3"},
      {"SUB\\NOPE.C", "2"},
      {"NOPE\\PLAIN.C", "3"},
      {"SUB\\PLAIN.C\\X", "3"},                          // a file is no directory
      {"S*\\PLAIN.C", "3"},                              // no wildcards in a directory part
      {"SUB\\NOPE*.C", "18"},
      {"SUB\\", "2"},
  };
  for (const Case& c : cases) {
    int rc = -1;
    std::string got;
    if (First(c.path, rc).name[0] != '\0' && rc == 0) {
      got = Names(c.path);
    } else {
      got = std::to_string(rc);
    }
    EXPECT_EQ(got, c.names) << c.path;
  }
}

TEST_F(Drives, EntryOrder) {
  Dir("work");
  File("work/zeta");
  File("work/Alpha.txt");
  File("work/.profile");
  Dir("work/beta");
  File("work/_under");
  File("work/Mixed Case Name");
  File("top.txt");
  Enter("");
  EXPECT_EQ(Names("C:\\WORK\\*.*"), ". .. ALPHA.TXT BETA MIXEDC~1 PROFIL~1 ZETA _UNDER");
  EXPECT_EQ(Names("C:\\*.*"), "TOP.TXT WORK");  // a root has no "." or ".."
  EXPECT_EQ(Names("C:\\WORK\\."), ".");
  EXPECT_EQ(Names("C:\\WORK\\.."), "..");
  int rc = -1;
  First("C:\\.", rc);
  EXPECT_EQ(rc, dos::kErrFileNotFound);
}

}  // namespace
}  // namespace orlix::vdos
