// Drives, current directories, path lookups and the order of entries in the
// virtual DOS, on fixture folders.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/vdos_fixture.h"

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
  File("work/sub/AB\u65E5\u672C\u8A9E.txt");
  Dir("work/caf\u00E9 au lait");
  File("work/caf\u00E9 au lait/in.txt");
  Dir("work/abc.def");
  File("work/abc.def/x");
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
      {"SUB\\AB___~1.TXT", "AB___~1.TXT"},               // an alias of a name outside ASCII
      {"sub\\ab___~1.txt", "AB___~1.TXT"},
      {"CAF_AU~1\\*.*", ". .. IN.TXT"},
      {"ABC.DEF\\*.*", ". .. X"},
      {"ABC.DEF.Q", "2"},                                // a second dot names nothing
      {"ABC.DEF.Q\\*.*", "3"},
      {"ABC.DEF.Q\\X", "3"},
      {"*.*.*", "18"},
      {"SUB\\*.TXT.*", "18"},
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

TEST(DriveVariables, Letters) {
  const struct {
    const char* name;
    int letter;
  } rows[] = {
      {"ORLIX_DRIVE_A", 0},  {"ORLIX_DRIVE_C", 2},   {"ORLIX_DRIVE_Z", 25},
      {"ORLIX_DRIVE_c", -1}, {"ORLIX_DRIVE_", -1},   {"ORLIX_DRIVE_CD", -1},
      {"ORLIX_DRIVE_1", -1}, {"ORLIX_DRIVE_@", -1},  {"ORLIX_DRIVE_[", -1},
      {"ORLIX_DRIVEC", -1},  {"orlix_drive_C", -1},
  };
  for (const auto& row : rows) EXPECT_EQ(DriveVariableLetter(row.name), row.letter) << row.name;
}

// Each mistake in the set-up is named, the first one where there are
// several; the kernel still serves the drives that are there. The drive
// variables are set on top of the fixture's C:.
TEST_F(Drives, SetUpMistakes) {
  File("file.txt");
  Dir("z");
  std::string deep;  // nine levels: 80 characters from C:, 71 below the first
  for (int i = 0; i < 9; ++i) {
    deep += (deep.empty() ? "" : "/") + std::string("LEVEL00") + static_cast<char>('0' + i);
    Dir(deep);
  }
  using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;
  const struct {
    const char* what;
    Variables variables;  // a value of nullopt unsets the variable
    std::string cwd;
    std::string message;
  } rows[] = {
      {"none", {}, "", ""},
      {"a missing folder", {{"ORLIX_DRIVE_D", Host("nope")}}, "",
       "ORLIX_DRIVE_D names " + Host("nope") + ", which does not exist"},
      {"a file", {{"ORLIX_DRIVE_D", Host("file.txt")}}, "",
       "ORLIX_DRIVE_D names " + Host("file.txt") + ", which is a file, not a folder"},
      {"a path through a file", {{"ORLIX_DRIVE_D", Host("file.txt/x")}}, "",
       "ORLIX_DRIVE_D names " + Host("file.txt/x") +
           ", which does not exist: a file stands in its path"},
      {"a relative path, named as typed", {{"ORLIX_DRIVE_D", "nope"}}, "",
       "ORLIX_DRIVE_D names nope, which does not exist"},
      {"a device", {{"ORLIX_DRIVE_D", "/dev/null"}}, "",
       "ORLIX_DRIVE_D names /dev/null, which is not a folder"},
      {"an empty value", {{"ORLIX_DRIVE_D", ""}}, "",
       "ORLIX_DRIVE_D is empty: set it to a host folder, or unset it"},
      {"a lower-case letter", {{"ORLIX_DRIVE_d", Host("z")}}, "",
       "ORLIX_DRIVE_d names no drive: a drive variable ends in one letter A to Z, "
       "as ORLIX_DRIVE_C does"},
      {"no letter, before a missing folder",
       {{"ORLIX_DRIVE_", Host("z")}, {"ORLIX_DRIVE_B", Host("nope")}}, "",
       "ORLIX_DRIVE_ names no drive: a drive variable ends in one letter A to Z, "
       "as ORLIX_DRIVE_C does"},
      {"the lower letter first", {{"ORLIX_DRIVE_E", ""}, {"ORLIX_DRIVE_B", Host("nope")}}, "",
       "ORLIX_DRIVE_B names " + Host("nope") + ", which does not exist"},
      {"a current folder too deep", {}, deep,
       "the current folder is too deep for DOS: its directory on C: is longer than the 63 "
       "characters DOS holds; mapping a deeper folder as a drive helps, as "
       "ORLIX_DRIVE_D=\"$PWD\" does"},
      {"too deep below the drive that holds it", {{"ORLIX_DRIVE_D", Host("LEVEL000")}}, deep,
       "the current folder is too deep for DOS: its directory on D: is longer than the 63 "
       "characters DOS holds; mapping a deeper folder as a drive helps, as "
       "ORLIX_DRIVE_E=\"$PWD\" does"},
      {"deep, but mapped deeper", {{"ORLIX_DRIVE_D", Host("LEVEL000/LEVEL001")}}, deep, ""},
      {"only Z:, outside it", {{"ORLIX_DRIVE_C", std::nullopt}, {"ORLIX_DRIVE_Z", Host("z")}},
       "", ""},
  };
  for (const auto& row : rows) {
    for (const auto& [name, value] : row.variables) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    Enter(row.cwd);
    EXPECT_EQ(SetUpError(), row.message) << row.what;
    for (const auto& [name, value] : row.variables) unsetenv(name.c_str());
    setenv("ORLIX_DRIVE_C", root_.c_str(), 1);
  }
}

// A folder on the way down that cannot be read leaves the current folder
// without a DOS name. Only a user whom permissions bind can see it.
TEST_F(Drives, CurrentFolderBelowAnUnreadableOne) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind this user";
  Dir("locked");
  Dir("locked/inner");
  ASSERT_EQ(chmod(Host("locked").c_str(), 0311), 0);
  Enter("locked/inner");
  EXPECT_EQ(SetUpError(),
            "the current folder cannot be reached from the root of C: (a folder on the way "
            "cannot be read); mapping it as a drive helps, as ORLIX_DRIVE_D=\"$PWD\" does");
  ASSERT_EQ(chmod(Host("locked").c_str(), 0755), 0);
}

// Where no mapped drive holds the host's current directory, C: is current
// at its root; where C: is not mapped, the lowest mapped letter is.
TEST_F(Drives, CurrentDriveOutsideEveryDrive) {
  for (const char* folder : {"a", "c", "d", "z", "out"}) Dir(folder);
  File("z/in.txt");
  const struct {
    std::string letters;  // the mapped drives, each on the fixture's folder of its name
    uint8_t drive;
  } rows[] = {
      {"CZ", 2},
      {"ACZ", 2},
      {"Z", 25},
      {"DZ", 3},
      {"AZ", 0},
  };
  for (const auto& row : rows) {
    unsetenv("ORLIX_DRIVE_C");
    for (const char letter : row.letters) {
      const std::string folder(1, static_cast<char>(letter - 'A' + 'a'));
      setenv(DriveVariable(letter).c_str(), Host(folder).c_str(), 1);
    }
    Enter("out");
    EXPECT_EQ(SetUpError(), "") << row.letters;
    EXPECT_EQ(dos::GetCurrentDrive(), row.drive) << row.letters;
    int rc = -1;
    EXPECT_EQ(CurrentDirectory(0, rc), "") << row.letters;
    EXPECT_EQ(rc, 0);
    for (const char letter : row.letters) unsetenv(DriveVariable(letter).c_str());
  }
  setenv("ORLIX_DRIVE_Z", Host("z").c_str(), 1);
  Enter("out");
  EXPECT_EQ(Names("*.*"), "IN.TXT");
}

// Only regular host files open. A FIFO without a writer, a socket, a
// character device and every folder (a drive's root too) are refused with
// access denied at once, never waited on.
TEST_F(Drives, OnlyRegularFilesOpen) {
  Dir("work");
  Dir("work/sub");
  File("work/plain.txt", "x");
  ASSERT_EQ(mkfifo(Host("work/pipe").c_str(), 0644), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = Host("work/sock");
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  sockPath.copy(addr.sun_path, sockPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  Link("pipe", "work/topipe");
  Dir("dev");
  MapDrive('D', Host("dev"));
  MapDrive('E', "/dev");  // the host's own devices: null is on every host
  Enter("work");
  const struct {
    const char* path;
    int rc;
  } rows[] = {
      {"PLAIN.TXT", 0},
      {"PIPE", dos::kErrAccessDenied},
      {"TOPIPE", dos::kErrAccessDenied},
      {"SOCK", dos::kErrAccessDenied},
      {"E:\\NULL", dos::kErrAccessDenied},
      {"SUB", dos::kErrAccessDenied},
      {"C:\\", dos::kErrAccessDenied},
      {"D:\\", dos::kErrAccessDenied},
      {"D:/", dos::kErrAccessDenied},
      {"C:\\WORK\\..\\", dos::kErrAccessDenied},
      {"SUB\\", dos::kErrFileNotFound},
      {"D:", dos::kErrFileNotFound},
      {"PLAIN.TXTX", 0},                          // cut to 8.3 first
      {"PLAIN.TXT.X", dos::kErrFileNotFound},     // a second dot names nothing
  };
  for (const auto& row : rows) {
    uint16_t handle = 0;
    EXPECT_EQ(dos::Open(row.path, 0, handle), row.rc) << row.path;
    if (row.rc == 0) EXPECT_EQ(dos::Close(handle), 0);
  }
  close(sock);
}

}  // namespace
}  // namespace orlix::vdos
