// What the listing tells the runtime it reads, seen through the virtual
// DOS's count of host status calls: a listing of names takes the status of
// no entry it lists, one that shows a size or a time takes every one, and
// both show what they show exactly. Each run is a child process over a
// drive C: that this test makes.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/host/vdos.h"
#include "platform/services.h"

namespace orlix {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 30;  // in C:\T, F00.TXT .. F29.TXT, of 0 .. 29 bytes
constexpr int kSubFiles = 10;  // in C:\T\SUB, S0.DAT .. S9.DAT

class Reads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/orlix-reads-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(root_ / "c/T/SUB");
    fs::create_directories(root_ / "c/T/SUB2");
    for (int i = 0; i < kFiles; ++i) {
      char name[16];
      snprintf(name, sizeof name, "F%02d.TXT", i);
      std::ofstream(root_ / "c/T" / name, std::ios::binary) << std::string(i, 'x');
    }
    for (int i = 0; i < kSubFiles; ++i)
      std::ofstream(root_ / "c/T/SUB" / ("S" + std::to_string(i) + ".DAT")) << "s";
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  struct Run {
    std::string out;
    uint64_t statusCalls;
    int status;
  };

  // orlix's main on args in a child, C: mapped to the test's folder.
  static Run RunMain(std::vector<std::string> args) {
    args.insert(args.begin(), "orlix");
    const std::string out = (root_ / "out.txt").string();
    const std::string calls = (root_ / "calls.txt").string();
    setenv("ORLIX_DRIVE_C", (root_ / "c").c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 1);
      close(fd);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int status = orlix::main(static_cast<int>(args.size()), argv.data());
      std::ofstream(calls) << vdos::StatusCalls();
      rt::Exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out, std::ios::binary);
    Run run{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), 0,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    std::ifstream(calls) >> run.statusCalls;
    return run;
  }

  static fs::path root_;
};

fs::path Reads::root_;

// A listing that shows no size and no time takes a status only where the
// folder read or a descent needs one: a few for each folder, never one for
// each entry; one that shows either takes the status of every entry.
TEST_F(Reads, StatusCallsFollowTheTemplate) {
  constexpr uint64_t kFewest = kFiles;  // every entry of C:\T
  constexpr uint64_t kNamesAtMost = 12;
  const struct {
    std::vector<std::string> args;
    bool names;  // the listing reads no size and no time
  } rows[] = {
      {{"/b", "/F", "#F\\n", "C:\\T"}, true},
      {{"/b", "/r", "/F", "#P\\n", "C:\\T"}, true},
      {{"/b", "/f", "/F", "#F\\n", "C:\\T\\*.*"}, true},
      {{"/b", "/r", "/F", "#F !ifdir( 'd' 'f' )\\n", "C:\\T"}, true},
      {{"/b", "/F", "!ifeq( '#e' '.TXT' 't' 'o' )\\n", "C:\\T"}, true},
      {{"/b", "/F", "#P #s\\n", "C:\\T"}, false},
      {{"/b", "/F", "#F !ctime( '%Y' )\\n", "C:\\T"}, false},
      {{"/b", "/F", "!ifeq( '#s' '0' 'empty' '' )\\n", "C:\\T"}, false},
      {{"/b", "/r", "C:\\T"}, false},
      {{"/b", "/f", "/F", "#F #s\\n", "C:\\T\\*.TXT"}, false},
  };
  for (const auto& row : rows) {
    const Run run = RunMain(row.args);
    std::string line;
    for (const std::string& a : row.args) line += a + " ";
    EXPECT_EQ(run.status, 0) << line;
    if (row.names)
      EXPECT_LE(run.statusCalls, kNamesAtMost) << line;
    else
      EXPECT_GE(run.statusCalls, kFewest) << line;
  }
}

// What a listing reads is exact, whatever it leaves unread: each size, and
// each directory mark.
TEST_F(Reads, WhatIsReadIsExact) {
  std::string sizes;
  for (int i = 0; i < kFiles; ++i) {
    char line[32];
    snprintf(line, sizeof line, "F%02d.TXT %d\r\n", i, i);
    sizes += line;
  }
  EXPECT_EQ(RunMain({"/b", "/D", "/F", "#F #s\\n", "C:\\T\\F*.*"}).out, sizes + "\r\n");
  std::string marks = ". d\r\n.. d\r\n";
  for (int i = 0; i < kFiles; ++i) marks += "F" + std::string(i < 10 ? "0" : "") +
                                             std::to_string(i) + ".TXT f\r\n";
  marks += "SUB d\r\nSUB2 d\r\n\r\n";
  EXPECT_EQ(RunMain({"/b", "/F", "#F !ifdir( 'd' 'f' )\\n", "C:\\T"}).out, marks);
}

}  // namespace
}  // namespace orlix
