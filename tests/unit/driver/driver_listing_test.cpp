// The driver over the virtual DOS: GPC's parts, the listing's relative
// paths and descents, the option scan and template file, and the failures
// each step reports. Drive C: and D: are folders this test makes; runs that
// end the program happen in a child process.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/gpc.h"
#include "driver/list.h"
#include "platform/services.h"
#include "shared/options.h"

namespace orlix {
namespace {

namespace fs = std::filesystem;

// A chain of seven 8-character directories: "\D1234567" seven times is 63
// characters, near the DOS build's 65-character directory.
std::string Chain(const std::string& sep, int levels) {
  // Each level adds nine characters, the separator included, so seven levels make 63 and eight
  // make 72. The result starts with the separator, which DOS paths need after "D:" but host paths
  // must drop.
  std::string path;
  for (int i = 0; i < levels; ++i) path += sep + "D1234567";
  return path;
}

// Set once by SetUp before the tests run. RunChild also keeps its output file here, so removing
// this folder in TearDown clears that file as well.
fs::path gRoot;

// C: holds DOS\FORMAT.COM, the empty R, and WORK: A.C, B.TXT, the
// directory SUB\X.C holding Z.TXT, SUB\Y.C and the empty SUB2. D: holds
// the long chains (the seven-level one ends in A\ABCDEFGH.TXT, B\Z.TXT,
// the empty BC and C\S) and the template files. Everything is made here, before
// the first listing: the virtual DOS reads each folder once. The current
// directory is C:\WORK.
class Drives : public ::testing::Environment {
 public:
  // The rows of the tests below spell out this tree entry by entry, so adding, renaming or
  // removing anything here changes their expected listings.
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // rather than a pointer to a literal.
    char pattern[] = "/tmp/orlix-driver-XXXXXX";
    gRoot = mkdtemp(pattern);
    const fs::path c = gRoot / "c", d = gRoot / "d";
    fs::create_directories(c / "DOS");
    fs::create_directories(c / "WORK/SUB/X.C");
    fs::create_directories(c / "WORK/SUB2");
    fs::create_directories(c / "R");
    // substr(1) drops the leading "/". With it the right side would be an absolute path, and the
    // path operator "/" would then discard d and create the folders at the host's root.
    fs::create_directories(d / (Chain("/", 7).substr(1) + "/A"));
    fs::create_directories(d / Chain("/", 8).substr(1));
    fs::create_directories(d / (Chain("/", 7).substr(1) + "/B"));
    fs::create_directories(d / (Chain("/", 7).substr(1) + "/BC"));
    fs::create_directories(d / (Chain("/", 7).substr(1) + "/C/S"));
    Write(c / "DOS/FORMAT.COM", "x");
    Write(c / "WORK/A.C", "a");
    Write(c / "WORK/B.TXT", "b");
    Write(c / "WORK/SUB/X.C/Z.TXT", "z");
    Write(c / "WORK/SUB/Y.C", "y");
    // The full DOS name of this file is 80 characters: 2 for the drive, 63 for the chain, 2 for
    // "\A", 1 separator and 12 for the name. The folder alone is short enough for GPC, so the
    // failure appears when the entry is shown.
    Write(d / (Chain("/", 7).substr(1) + "/A/ABCDEFGH.TXT"), "long");
    Write(d / (Chain("/", 7).substr(1) + "/B/Z.TXT"), "z");
    Write(d / "LINES.TPL", "a#F\r\nb\n");
    // The explicit length of 8 keeps the bytes after the NUL; built from the literal alone, the
    // string would end after "x". The "z" behind the Ctrl-Z byte must not turn up in a listing.
    Write(d / "ODD.TPL", std::string("x\0y\xFF|\x1Az\n", 8));
    Write(d / "EMPTY.TPL", "");
    // Line ends are dropped when the lines are joined, so this file counts 2047 + 1 = 2048
    // characters, one too many. FULL.TPL below stops at 2047 and is the largest that fits.
    Write(d / "LONG.TPL", std::string(2047, 'x') + "\r\n\n" + "y");
    Write(d / "FULL.TPL", std::string(2047, 'x') + "\r\n");
    // Children made by fork inherit both mappings and the current directory, so these settings
    // hold for the runs inside RunChild too.
    setenv("ORLIX_DRIVE_C", c.c_str(), 1);
    setenv("ORLIX_DRIVE_D", d.c_str(), 1);
    ASSERT_EQ(chdir((c / "WORK").c_str()), 0);
  }
  void TearDown() override {
    // The process steps out of the tree before deleting it, since its current directory lies
    // inside. If that fails, the folder is left in place.
    if (chdir("/") == 0) fs::remove_all(gRoot);
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the next step. Binary mode keeps CR, LF and Ctrl-Z as given.
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

// The variable exists to make this call run during static initialization, ahead of the tests.
// GoogleTest takes ownership of the environment and deletes it, so nothing here may.
const auto* const kDrives = ::testing::AddGlobalTestEnvironment(new Drives);

// status is the exit code, or -1 when the child did not end by exiting, for example through a
// signal. A crash therefore cannot pass for an expected code.
struct ChildRun {
  std::string out;
  int status;
};

// Runs body in a child with standard output going to a file, and returns
// what it wrote and its exit status; the child's option states are its own.
ChildRun RunChild(const std::function<void()>& body) {
  // Every run reuses this one file and truncates it on opening, which works because a run is
  // waited for and read back before the next one starts.
  const std::string file = (gRoot / "out.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirecting descriptor 1 itself catches output whichever layer writes it. The extra
    // descriptor can then be closed, as 1 still refers to the file.
    dup2(fd, 1);
    close(fd);
    body();
    // A body that returns must still end the child here; otherwise the child would carry on with
    // the rest of the test program as a second copy of it.
    rt::Exit(0);
  }
  int status = 0;
  // Waiting first ensures that the child has finished writing before the file is read.
  waitpid(pid, &status, 0);
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function named out.
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Lines joined with the DOS stream's CR LF.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// A regular expression that matches text exactly, whole.
std::string Exactly(const std::string& text) {
  std::string re = "^";
  for (const char c : text) {
    // Characters with a meaning in regular expressions get a backslash, so "main():" becomes
    // "main\(\):" and the parentheses match themselves instead of forming a group.
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
    re += c;
  }
  // The report may end in LF or CR LF, and the closing "$" rejects a second line after it.
  return re + "\r?\n$";
}

// The relative rows depend on C:\WORK being current. A directory named in full stays whole in Dir
// and also gives its last name as Pattern, while a file or wildcard leaves Dir at its parent. A
// root has both empty, and its DirPrefix gets no second separator.
TEST(GPC, WorkedExamples) {
  const struct {
    const char* argument;
    const char* resolved;
    const char* drive;
    const char* dir;
    const char* pattern;
    bool wildcards;
    const char* displayDir;
    const char* dirPrefix;
  } rows[] = {
      {"C:\\", "C:\\", "C:", "", "", false, "C:\\", "C:\\"},
      {"C:\\DOS", "C:\\DOS", "C:", "\\DOS", "DOS", false, "C:\\DOS", "C:\\DOS\\"},
      {"c:\\dos\\format.com", "C:\\DOS\\FORMAT.COM", "C:", "\\DOS", "FORMAT.COM", false,
       "C:\\DOS", "C:\\DOS\\"},
      {"C:\\DOS\\*.COM", "C:\\DOS\\*.COM", "C:", "\\DOS", "*.COM", true, "C:\\DOS", "C:\\DOS\\"},
      {"C:\\DOS\\F?RMAT", "C:\\DOS\\F?RMAT", "C:", "\\DOS", "F?RMAT", true, "C:\\DOS",
       "C:\\DOS\\"},
      {".", "C:\\WORK", "C:", "\\WORK", "WORK", false, "C:\\WORK", "C:\\WORK\\"},
      {"sub", "C:\\WORK\\SUB", "C:", "\\WORK\\SUB", "SUB", false, "C:\\WORK\\SUB",
       "C:\\WORK\\SUB\\"},
      {"C:", "C:\\WORK", "C:", "\\WORK", "WORK", false, "C:\\WORK", "C:\\WORK\\"},
      {"..\\work\\sub\\*.c", "C:\\WORK\\SUB\\*.C", "C:", "\\WORK\\SUB", "*.C", true,
       "C:\\WORK\\SUB", "C:\\WORK\\SUB\\"},
  };
  for (const auto& row : rows) {
    // A fresh object for each row keeps a field that GPC failed to set from passing on the value
    // of the row before.
    PathParts parts;
    GPC(row.argument, parts);
    EXPECT_EQ(parts.ResolvedPath.view(), row.resolved) << row.argument;
    EXPECT_EQ(parts.Drive.view(), row.drive) << row.argument;
    EXPECT_EQ(parts.Dir.view(), row.dir) << row.argument;
    EXPECT_EQ(parts.Pattern.view(), row.pattern) << row.argument;
    EXPECT_EQ(parts.HasWildcards, row.wildcards) << row.argument;
    EXPECT_EQ(parts.DisplayDir.view(), row.displayDir) << row.argument;
    EXPECT_EQ(parts.DirPrefix.view(), row.dirPrefix) << row.argument;
  }
}

// Dir keeps 65 characters. A directory part of 66 that ends in its
// separator loses only that separator, which names the same directory.
TEST(GPC, CutOfTheClosingSeparatorOnly) {
  const std::string b = Chain("\\", 7) + "\\B";
  // The rows depend on this exact length: 63 for the chain plus 2 for "\B", the drive not counted.
  // With the closing separator that makes 66, one over, so a changed Chain should stop the test
  // here.
  ASSERT_EQ(b.size(), 65u);
  const struct {
    std::string argument;
    const char* pattern;
    bool wildcards;
  } rows[] = {
      {"D:" + b + "\\*.*", "*.*", true},
      {"d:" + b + "\\z.txt", "Z.TXT", false},
      {"D:" + b + "\\NOPE*", "NOPE*", true},
  };
  for (const auto& row : rows) {
    PathParts parts;
    GPC(row.argument.c_str(), parts);
    // Dir comes back without the separator, while DirPrefix has it again. The "NOPE*" row matches
    // no file and still passes, since GPC splits a wildcard pattern without requiring a match.
    EXPECT_EQ(parts.Dir.view(), b) << row.argument;
    EXPECT_EQ(parts.Pattern.view(), row.pattern) << row.argument;
    EXPECT_EQ(parts.HasWildcards, row.wildcards) << row.argument;
    EXPECT_EQ(parts.DisplayDir.view(), "D:" + b) << row.argument;
    EXPECT_EQ(parts.DirPrefix.view(), "D:" + b + "\\") << row.argument;
  }
}

// Each failing step ends the program with one report naming it, before any
// line for its argument.
TEST(GPC, FailuresAreReported) {
  // 72 characters below the drive, too long even without a closing separator. The directory does
  // exist, so the report is about its length and not about a missing path.
  const std::string eight = "D:" + Chain("\\", 8);
  const std::string seven = "D:" + Chain("\\", 7);
  const struct {
    std::string argument;
    const char* report;  // a pattern of the whole report
  } rows[] = {
      {"C:\\NOPE", "^Error: 2 - GPC\\(\\): stat\\(\\): No such file or directory\r?\n$"},
      {"C:\\D*\\X.TXT", "^Error: 2 - GPC\\(\\): stat\\(\\): No such file or directory\r?\n$"},
      {"C:\\..", "^Error: 22 - GPC\\(\\): _fullpath\\(\\): Invalid argument\r?\n$"},
      {"C:\\" + std::string(90, 'A'),
       "^Error: 36 - GPC\\(\\): _fullpath\\(\\): File name too long\r?\n$"},
      {eight, "^Error: 0 - GPC\\(\\): directory too long\r?\n$"},
      // The cut of "\\BC\\" to "\\B" would name the directory B.
      {seven + "\\BC\\*.*", "^Error: 0 - GPC\\(\\): directory too long\r?\n$"},
      // A directory named in full needs its separator back, and its name.
      {seven + "\\C\\S", "^Error: 0 - GPC\\(\\): directory too long\r?\n$"},
  };
  for (const auto& row : rows) {
    // Two runs are needed because EXPECT_EXIT matches standard error alone. This one captures
    // standard output, to prove that no header or entry came out before the failure.
    const ChildRun run = RunChild([&] { ListDirectory(row.argument.c_str()); });
    EXPECT_EQ(run.status, 1) << row.argument;
    EXPECT_EQ(run.out, "") << row.argument;
    EXPECT_EXIT(ListDirectory(row.argument.c_str()), ::testing::ExitedWithCode(1), row.report)
        << row.argument;
  }
}

// argument is a borrowed pointer, so the string behind it has to outlive the row; expected owns
// its text because most rows build it with Lines.
struct Listing {
  const char* name;
  bool recurse;
  bool search;
  bool dots;
  const char* argument;
  std::string expected;
};

// Bare listings with the template "#r|#F\n": the relative path each entry
// carries shows how every descent argument was built.
TEST(ListDirectory, RelativePathsAndDescents) {
  // A named string, since the row only points at its characters; a temporary would be gone before
  // the loop reads it.
  static const std::string cutB = "D:" + Chain("\\", 7) + "\\B\\*.*";
  // Recurse enters directories that were listed, and shows all they hold: "C:*.C" stays out of
  // SUB, while "sub\*.C" enters X.C and shows Z.TXT. SearchSubdirectories enters directories that
  // do not match and keeps the pattern, so "*.C" goes on as "C:\WORK\SUB\*.C". A directory's
  // contents follow directly after its own line.
  const Listing rows[] = {
      {"directory part cut of its separator only", false, true, false, cutB.c_str(),
       Lines({(cutB + "|Z.TXT").c_str()})},
      {"dot argument gives bare names", true, false, false, ".",
       Lines({"|A.C", "|B.TXT", "|SUB", "SUB|X.C", "SUB\\X.C|Z.TXT", "SUB|Y.C", "|SUB2"})},
      {"relative argument keeps its case", true, false, false, "sub",
       Lines({"sub|X.C", "sub\\X.C|Z.TXT", "sub|Y.C"})},
      {"dot entries shown, never descended", true, false, true, "sub\\x.c",
       Lines({"sub\\x.c|.", "sub\\x.c|..", "sub\\x.c|Z.TXT"})},
      {"wildcard descent replaces the last component", true, false, false, "sub\\*.C",
       Lines({"sub\\*.C|X.C", "sub\\X.C|Z.TXT", "sub\\*.C|Y.C"})},
      {"wildcard descent after a drive", true, false, false, "C:*.C", Lines({"C:*.C|A.C"})},
      {"bare drive descends below its current directory", true, false, false, "C:",
       Lines({"C:|A.C", "C:|B.TXT", "C:|SUB", "C:SUB|X.C", "C:SUB\\X.C|Z.TXT", "C:SUB|Y.C",
              "C:|SUB2"})},
      {"pattern before a separator descends by the prefix", true, false, false, "S*\\",
       Lines({"S*\\|SUB", "C:\\WORK\\SUB|X.C", "C:\\WORK\\SUB\\X.C|Z.TXT",
              "C:\\WORK\\SUB|Y.C", "S*\\|SUB2"})},
      {"subdirectory search uses absolute scan paths", false, true, false, "*.C",
       Lines({"*.C|A.C", "C:\\WORK\\SUB\\*.C|X.C", "C:\\WORK\\SUB\\*.C|Y.C"})},
      {"search without wildcards changes nothing", false, true, false, "sub",
       Lines({"sub|X.C", "sub|Y.C"})},
      {"root keeps the doubled separator", true, false, false, "C:\\",
       Lines({"C:\\|DOS", "C:\\\\DOS|FORMAT.COM", "C:\\|R", "C:\\|WORK", "C:\\\\WORK|A.C",
              "C:\\\\WORK|B.TXT", "C:\\\\WORK|SUB", "C:\\\\WORK\\SUB|X.C",
              "C:\\\\WORK\\SUB\\X.C|Z.TXT", "C:\\\\WORK\\SUB|Y.C", "C:\\\\WORK|SUB2"})},
  };
  for (const auto& row : rows) {
    const ChildRun run = RunChild([&] {
      Recurse = row.recurse;
      SearchSubdirectories = row.search;
      ShowDotEntries = row.dots;
      // Without headers and trailers the output consists of template lines alone, and the "|"
      // makes an empty relative path visible, as in "|A.C".
      BareListing = true;
      UseUserTemplate = true;
      UserTemplate = "#r|#F\n";
      ListDirectory(row.argument);
    });
    EXPECT_EQ(run.status, 0) << row.name;
    EXPECT_EQ(run.out, row.expected) << row.name;
  }
}

// BareListing stays off here, so the headers and trailers appear. In a search, a subdirectory's
// whole listing falls between its parent's header and trailer. A pattern in a missing directory
// gives an empty listing and status 0 here, though the same pattern with a search is an error in
// the next test.
TEST(ListDirectory, HeadersAndTrailers) {
  const Listing rows[] = {
      {"plain", false, false, true, "C:\\WORK\\SUB2",
       "\r\n\tListing Of C:\\WORK\\SUB2\r\n\r\n.\r\n..\r\n"
       "\r\n\tEnd of Listing for C:\\WORK\\SUB2\r\n\r\n"},
      {"no match", false, false, true, "C:\\WORK\\SUB2\\*.Q",
       "\r\n\tListing Of C:\\WORK\\SUB2\r\n\r\n\r\n\tEnd of Listing for C:\\WORK\\SUB2\r\n\r\n"},
      {"missing directory of a pattern", false, false, true, "C:\\NOPE\\*.Q",
       "\r\n\tListing Of C:\\NOPE\r\n\r\n\r\n\tEnd of Listing for C:\\NOPE\r\n\r\n"},
      {"search in a root", false, true, true, "C:\\*.Q",
       "\r\n\tListing Of C:\\\r\n\r\n"
       "\r\n\tListing Of C:\\DOS\r\n\r\n\r\n\tEnd of Listing for C:\\DOS\r\n\r\n"
       "\r\n\tListing Of C:\\R\r\n\r\n\r\n\tEnd of Listing for C:\\R\r\n\r\n"
       "\r\n\tListing Of C:\\WORK\r\n\r\n"
       "\r\n\tListing Of C:\\WORK\\SUB\r\n\r\n"
       "\r\n\tListing Of C:\\WORK\\SUB\\X.C\r\n\r\n"
       "\r\n\tEnd of Listing for C:\\WORK\\SUB\\X.C\r\n\r\n"
       "\r\n\tEnd of Listing for C:\\WORK\\SUB\r\n\r\n"
       "\r\n\tListing Of C:\\WORK\\SUB2\r\n\r\n\r\n\tEnd of Listing for C:\\WORK\\SUB2\r\n\r\n"
       "\r\n\tEnd of Listing for C:\\WORK\r\n\r\n"
       "\r\n\tEnd of Listing for C:\\\r\n\r\n"},
  };
  for (const auto& row : rows) {
    const ChildRun run = RunChild([&] {
      SearchSubdirectories = row.search;
      UseUserTemplate = true;
      UserTemplate = "#F\n";
      ListDirectory(row.argument);
    });
    EXPECT_EQ(run.status, 0) << row.name;
    EXPECT_EQ(run.out, row.expected) << row.name;
  }
}

TEST(ListDirectory, FailuresAreReported) {
  // 67 characters with the drive. The entry adds "\ABCDEFGH.TXT", 13 more, which makes 80.
  const std::string seven = "D:" + Chain("\\", 7) + "\\A";
  // 77 characters that resolve to C:\WORK: the descent adds "\SUB". The
  // same argument grown past 79 characters does not fit the buffer at all.
  std::string dots = "C:";
  while (dots.size() < 72) dots += "\\.";
  // The loop stops at 72, so this makes 77; the "\SUB" of the descent would bring it to 81.
  dots += "\\WORK";
  // The padding goes in right after "C:", two characters at a time: 77, 79, 81. The path still
  // names C:\WORK, so its length is the only thing that can fail.
  std::string tooLong = dots;
  while (tooLong.size() < 80) tooLong.insert(2, "\\.");
  const struct {
    const char* name;
    std::string argument;
    bool recurse;
    bool search;
    std::string report;
  } rows[] = {
      {"a file named without wildcards", "c:\\dos\\format.com", false, false,
       Exactly("Error: 2 - open directory: No such file or directory")},
      {"subdirectory search on a missing directory", "C:\\NOPE\\*.Q", false, true,
       Exactly("Error: 2 - open directory: No such file or directory")},
      {"full path over its capacity", seven, false, false,
       Exactly("Error: 0 - DisplayEntry(): full path too long")},
      {"descent argument over the buffer", dots, true, false,
       Exactly("Error: 0 - ListDirectory(): descent path too long")},
      {"argument longer than the buffer", tooLong, false, false,
       Exactly("Error: 0 - ListDirectory(): argument too long")},
  };
  for (const auto& row : rows) {
    // The statement runs in a process of its own, so the options set in it do not carry over to
    // the next row. Dot entries are off so that the real entries are the ones that meet the
    // limits.
    EXPECT_EXIT(
        {
          Recurse = row.recurse;
          SearchSubdirectories = row.search;
          ShowDotEntries = false;
          BareListing = true;
          ListDirectory(row.argument.c_str());
        },
        ::testing::ExitedWithCode(1), row.report)
        << row.name;
  }
}

// args is taken by value because main receives writable character pointers. They point into these
// strings, which live until the child has been waited for.
ChildRun RunMain(std::vector<std::string> args) {
  return RunChild([&] {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // argv ends in a null pointer by convention, and args.size() does not count it.
    argv.push_back(nullptr);
    // Exiting with main's own result passes it on as the status; a plain return would reach the
    // fixed 0 in RunChild.
    rt::Exit(orlix::main(static_cast<int>(args.size()), argv.data()));
  });
}

// The option scan and the template file, seen through listings of SUB2,
// which holds "." and ".." only.
TEST(Main, OptionScanAndTemplateFile) {
  // The entries "." and ".." run together when the template has no line end, so "#F" gives "...".
  // LINES.TPL joins to "a#Fb", hence "a.b" and "a..b". After /F the next argument is taken as it
  // is, even "/r". "/R" is no option and names the empty folder C:\R.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      {"template from the next argument", {"/b", "/F", "[#F]", "sub2"}, "[.][..]\r\n"},
      {"an option as the template", {"/F", "/r", "/b", "sub2"}, "/r/r\r\n"},
      {"options after the path", {"sub2", "/D", "/F", "#F\\n", "/b"}, "\r\n"},
      {"lines joined", {"/b", "/F@", "D:\\LINES.TPL", "sub2"}, "a.ba..b\r\n"},
      {"NUL dropped, Ctrl-Z ends", {"/b", "/F@", "D:ODD.TPL", "sub2"}, "xy\xFF|xy\xFF|\r\n"},
      {"empty file", {"/b", "/F@", "D:\\EMPTY.TPL", "sub2"}, "\r\n"},
      {"the last template wins", {"/b", "/F@", "D:\\LINES.TPL", "/F", "<#F>", "sub2"},
       "<.><..>\r\n"},
      {"a later file replaces the buffer",
       {"/b", "/F@", "D:\\LINES.TPL", "/F@", "D:\\EMPTY.TPL", "sub2"}, "\r\n"},
      {"two arguments, each with a line end",
       {"/b", "/F", "#F", "/d", "sub2", "C:\\WORK\\SUB2"}, "...\r\n...\r\n"},
      {"other spellings are path arguments", {"/b", "/F", "#r|#F\\n", "/R"},
       Lines({"/R|.", "/R|..", ""})},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.args;
    // Stands in for the program name in argv[0], which the rows leave out.
    args.insert(args.begin(), "orlix");
    const ChildRun run = RunMain(args);
    EXPECT_EQ(run.status, 0) << row.name;
    EXPECT_EQ(run.out, row.out) << row.name;
  }
}

TEST(Main, FailuresAreReported) {
  // One more than the 256 path arguments allowed; the name exists, so the count alone causes the
  // failure.
  std::vector<std::string> many(257, "sub2");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string report;
  } rows[] = {
      {"/F last", {"sub2", "/F"}, Exactly("Error: 0 - main(): /F needs a template")},
      {"/F@ last", {"/F@"}, Exactly("Error: 0 - main(): /F@ needs a template file")},
      {"missing template file", {"/F@", "D:\\NOPE.TPL", "sub2"},
       Exactly("Error: 2 - main(): open template file: No such file or directory")},
      {"template file over 2047 characters", {"/F@", "D:\\LONG.TPL", "sub2"},
       Exactly("Error: 0 - main(): template file too long")},
      {"more than 256 path arguments", many,
       Exactly("Error: 0 - main(): too many path arguments")},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.args;
    args.insert(args.begin(), "orlix");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(orlix::main(static_cast<int>(args.size()), argv.data()),
                ::testing::ExitedWithCode(1), row.report)
        << row.name;
    // The scan has to finish before any listing starts: in the first row "sub2" is a valid path
    // ahead of the faulty "/F", and still nothing may be printed for it.
    EXPECT_EQ(RunMain(args).out, "") << row.name << ": nothing is listed";
  }
  // 2047 characters fit exactly.
  EXPECT_EQ(RunMain({"orlix", "/b", "/F@", "D:\\FULL.TPL", "/D", "sub2"}).status, 0);
}

}  // namespace
}  // namespace orlix
