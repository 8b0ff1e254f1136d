// A fixture drive for the virtual DOS's tests: a temporary host folder
// mapped as drive C:, with helpers to make files, folders and links with
// set times, and to run searches through the kernel.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/host/vdos.h"
#include "platform/dos/kernel.h"

namespace orlix::vdos {

class VdosDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's zone, which stamps the records: UTC, with no daylight
    // time, so that the records show the host times as they are set.
    setenv("TZ", "GMT0", 1);
    for (char c = 'A'; c <= 'Z'; ++c) unsetenv(DriveVariable(c).c_str());
    char pattern[] = "/tmp/vdos-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    savedCwd_ = cwd;
    MapDrive('C', root_);
    Enter("");
  }

  void TearDown() override {
    ASSERT_EQ(chdir(savedCwd_.c_str()), 0);
    for (char c = 'A'; c <= 'Z'; ++c) unsetenv(DriveVariable(c).c_str());
    Reset();
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  static std::string DriveVariable(char letter) { return std::string("ORLIX_DRIVE_") + letter; }

  void MapDrive(char letter, const std::string& host) {
    setenv(DriveVariable(letter).c_str(), host.c_str(), 1);
    Reset();
  }

  // Makes rel (below the fixture) the host's current directory.
  void Enter(const std::string& rel) {
    ASSERT_EQ(chdir(Host(rel).c_str()), 0) << rel;
    Reset();
  }

  std::string Host(const std::string& rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }

  // 2001-02-03 04:05:06 UTC unless told.
  static constexpr time_t kTime = 981173106;

  void SetTime(const std::string& rel, time_t t) {
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(rel).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << rel;
  }

  void File(const std::string& rel, const std::string& text = "", time_t t = kTime) {
    const int fd = open(Host(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << rel;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    SetTime(rel, t);
  }

  void Dir(const std::string& rel, time_t t = kTime) {
    ASSERT_EQ(mkdir(Host(rel).c_str(), 0755), 0) << rel;
    SetTime(rel, t);
  }

  void Link(const std::string& target, const std::string& rel) {
    ASSERT_EQ(symlink(target.c_str(), Host(rel).c_str()), 0) << rel;
  }

  // The names a search yields, in its order, joined by blanks.
  static std::string Names(const std::string& path, uint16_t attrib = 0x16) {
    dos::FindRecord rec{};
    dos::SetTransferArea(&rec);
    std::string out;
    for (int rc = dos::FindFirst(path.c_str(), attrib); rc == 0; rc = dos::FindNext()) {
      if (!out.empty()) out += ' ';
      out += rec.name;
    }
    return out;
  }

  // The search's first record; rc its result.
  static dos::FindRecord First(const std::string& path, int& rc, uint16_t attrib = 0x16) {
    dos::FindRecord rec{};
    dos::SetTransferArea(&rec);
    rc = dos::FindFirst(path.c_str(), attrib);
    return rec;
  }

  std::string root_;
  std::string savedCwd_;
};

}  // namespace orlix::vdos
