// The runtime services that driver/ and format/ call.
//
// One interface, one implementation per build: platform/dos/ (over kernel.h,
// for both DOS programs) and platform/win32/ (over KERNEL32). The build's
// capacities come from its profile.h, found through the include path that
// CMake sets for the build. Services report failure through their result and
// the error number; none of them prints, and none ends the program except
// Exit.
//
// Include system headers before this one: a hosted <sys/stat.h> defines
// st_ctime as a macro for its own record.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "platform/common/timetypes.h"
#include "profile.h"

#ifdef st_ctime
#undef st_ctime
#endif
// The directory bit of st_mode, as the C library spells it (the same value
// wherever a system header defines it too).
#ifndef S_IFDIR
#define S_IFDIR 0x4000
#endif

namespace orlix::rt {

using profile::FindRecord;

using orlix::Time;
using orlix::Tm;

// The file-status record: the listing reads its mode, size and last-write
// time.
struct FileStatus {
  uint16_t st_mode;  // S_IFDIR marks a directory
  uint64_t st_size;  // bytes, carried in full (0 for a directory)
  Time st_ctime;     // last-write time
};

// True when the record's mode marks a directory.
constexpr bool IsDirectory(const FileStatus& status) { return (status.st_mode & S_IFDIR) != 0; }

// ---- Advice: what the program reads of a status ---------------------------

// Members of the file-status record, as a set.
enum class StatusPart : uint8_t {
  kNone = 0,
  kDirectory = 1 << 0,  // the S_IFDIR bit of st_mode
  kSize = 1 << 1,       // st_size
  kTime = 1 << 2,       // the last-write time (st_ctime, st_stamp)
  kMode = 1 << 3,       // the rest of st_mode: its permission bits
  kAll = kDirectory | kSize | kTime | kMode,
};

constexpr StatusPart operator|(StatusPart a, StatusPart b) {
  return static_cast<StatusPart>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// True when set holds every member of part.
constexpr bool Holds(StatusPart set, StatusPart part) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(part)) == static_cast<uint8_t>(part);
}

// Tells the runtime which members of the statuses that its searches hand
// out (DirStream::Status, WildSearch::Status, and Stat where it answers from
// a search's record) the program will read, from now on: a runtime may leave
// the others as they come, and so spare finding them out; the members
// advised are exact. Until the first advice every member is read. The
// entries a search finds stay the same whatever is advised: the attributes
// that decide which it finds (hidden, system, directory) are always exact;
// so is every other Stat. A runtime may also ignore the advice.
void AdviseStatusReads(StatusPart parts);

// ---- Error number and texts --------------------------------------------

// The error number that the last failed service left, as errno.
int ErrorNumber();
void SetErrorNumber(int number);
// The build's text for 0 < number < profile::kErrorTableSize; may be empty.
std::string_view ErrorText(int number);

// ---- Standard streams (text mode: every LF goes out as CR LF) ------------

// Standard output goes to the system in blocks. WriteOut and FlushOut
// answer whether it still works: false from the first block that the system
// did not take whole (a full disk, a device that refuses), with the error
// number set; no later write to it is tried.
bool WriteOut(std::string_view text);
// Hands standard output's pending text to the system.
bool FlushOut();
// Writes standard output's pending text first, so a report follows the
// lines listed before it.
void WriteErr(std::string_view text);
// Flushes standard output and ends the program with the given status; 1 in
// place of 0 when that flush fails, so a lost line never ends in success.
[[noreturn]] void Exit(int status);

// ---- Reading a text file (mode "rt": CR dropped, Ctrl-Z ends it) ---------

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { Close(); }

  // Opens the file for reading; false (and the error number set) when it
  // cannot be opened.
  bool Open(const char* path);
  // The next character (0..255), or -1 at the end of the file or after a
  // read error (Failed tells which). Text mode's rules are the same in every
  // build: a carriage return is dropped, a Ctrl-Z ends the file.
  int Get() {
    for (;;) {
      if (eof_ || (pos_ == len_ && !Fill())) return -1;
      const unsigned char c = buf_[pos_++];
      if (c == '\r') continue;
      if (c == 0x1A) {
        eof_ = true;
        return -1;
      }
      return c;
    }
  }
  bool Failed() const { return failed_; }
  void Close();

 private:
  // Reads the next block into buf_; false at the end of the file or on a
  // read error (which sets failed_). Each platform supplies it, with Open
  // and Close.
  bool Fill();

  uintptr_t handle_ = 0;
  bool open_ = false;
  bool eof_ = false;
  bool failed_ = false;
  unsigned pos_ = 0;
  unsigned len_ = 0;
  unsigned char buf_[128];
};

// ---- Paths ----------------------------------------------------------------

// _fullpath: resolves path into an absolute path of at most cap - 1
// characters. On failure writes nothing, sets the error number and returns
// false.
bool FullPath(char* out, size_t cap, const char* path);
// strupr: ASCII a-z to A-Z in place; every other byte unchanged.
void StrUpr(char* text);
// fnsplit: each part cut to its profile capacity less one. Any part pointer
// may be null.
void FnSplit(const char* path, char* drive, char* dir, char* name, char* ext);
// stat: 0 and the record filled, or -1 and the error number set. The entry
// a search handed out last is answered from its record where path names it
// byte for byte (pathsplit::NamesSearchEntry); every other path is searched.
int Stat(const char* path, FileStatus& status);

// ---- Directory streams (opendir, readdir, closedir) ----------------------
//
// In every build the end of a search (a stream's or a wildcard search's) is
// no error: it leaves the error number as it was, and only a failed open or
// step sets it.

class DirStream {
 public:
  DirStream() = default;
  DirStream(const DirStream&) = delete;
  DirStream& operator=(const DirStream&) = delete;
  ~DirStream() { Close(); }

  // Which entries the caller wants. kDirectories is a hint: a platform may
  // leave out entries that are not directories, and so spare looking at
  // them, or may yield them all the same; the caller tests what it reads.
  enum class Wanted : uint8_t { kAll, kDirectories };

  // Opens a stream on path; false (and the error number set) when the search
  // of path + "\\*.*" finds no entry at all, whatever is wanted.
  bool Open(const char* path, Wanted wanted = Wanted::kAll);
  // The next entry's name, or null at the end and on any failure alike. The
  // name stays valid until the next Read or Close.
  const char* Read();
  // The status of the entry that Read handed out last, from the search's
  // own record: what Stat gives for the entry's path. False, with status
  // untouched, for "." and ".." (whose status is that of the folder they
  // name, which Stat gives) and when the stream holds no entry.
  bool Status(FileStatus& status) const;
  void Close();

 private:
  FindRecord rec_;
  bool open_ = false;
  bool pending_ = false;  // rec_ holds an entry not yet handed out
};

// ---- Wildcard search (findfirst, findnext) -------------------------------

// The mask that admits every kind of entry.
inline constexpr unsigned kAllAttributes = 0x7FFF;

class WildSearch {
 public:
  WildSearch() = default;
  WildSearch(const WildSearch&) = delete;
  WildSearch& operator=(const WildSearch&) = delete;
  ~WildSearch() { Close(); }

  // 0 with the first match in the record, -1 when there is none.
  int First(const char* pattern, unsigned attrib);
  // 0 with the next match in the record, -1 when there are no more.
  int Next();
  // The matched entry's name.
  const char* Name() const;
  // The matched entry's status, as DirStream::Status gives a stream's.
  bool Status(FileStatus& status) const;
  void Close();

 private:
  FindRecord rec_;
  bool open_ = false;
};

// ---- Time ------------------------------------------------------------------

// localtime: t in the build's zone (TZ, or the build's default), in an area
// that the next call writes over.
const Tm& LocalTime(Time t);
// Whether the local day that t falls on keeps one offset from its first
// second to its last (daylight time neither begins nor ends on it); first is
// then set to its first second, and the local time of any time of that day
// is the day's date with the clock of its distance from first.
bool SteadyLocalDay(Time t, Time& first);
// strftime in the "C" locale: at most max - 1 characters and the
// terminator; the result is the number of characters written.
size_t StrFTime(char* out, size_t max, const char* format, const Tm& time);

}  // namespace orlix::rt

namespace orlix {
// The program's entry, called by the build's start-up with the argument
// vector (argv[argc] is null); its result is the exit status.
int main(int argc, char** argv);
}  // namespace orlix
