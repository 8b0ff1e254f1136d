// The virtual DOS's hooks for the host start-up and for tests.
//
// The kernel keeps its state (drives, current directories, the folder cache,
// the command tail) from its first call until Reset; tests change the
// environment and the host's current directory, then call Reset so that the
// next kernel call sees them. The name and pattern rules are exposed too, so
// that they can be tested as tables on their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlix::vdos {

// Drops every piece of state; the next kernel call reads ORLIX_DRIVE_* and
// the host's current directory again. Open handles are closed.
void Reset();

// What is wrong with the virtual DOS's own set-up, empty when nothing is:
// a variable whose name begins ORLIX_DRIVE_ but names no drive letter, an
// empty drive variable, one that names no host folder, or a host current
// directory that DOS cannot hold as the current drive's. The host start-up
// refuses to run on any of them; the kernel itself serves what it can.
std::string_view SetUpError();

// The drive (0 for A:) of a drive variable's name, ORLIX_DRIVE_ and one
// letter A-Z; -1 for any other name.
int DriveVariableLetter(std::string_view name);

// The command tail that GetCommandTail hands the program (at most 127
// characters are kept; DOS's carriage return is put after them).
void SetCommandTail(std::string_view tail);

// The command tail of the host's arguments (those after the program's
// name): each argument that holds a blank or a tab, or is empty, in double
// quotes, every double quote escaped with a backslash, joined with single
// blanks. DOS takes a tail of kCommandTailCapacity characters at most.
inline constexpr size_t kCommandTailCapacity = 126;
std::string HostCommandTail(const std::vector<std::string_view>& args);

// Whether a command tail can carry the argument at all: the tail ends at a
// carriage return, so none can hold one; and DOS's rules read a backslash
// before a double quote as a quote of the argument, so one that goes in
// quotes cannot end in a backslash.
bool TailCanCarry(std::string_view arg);

// How many host folders the kernel has read (one opendir pass each) since
// the last Reset.
uint64_t FolderReads();

// How many times the kernel has asked the host for an entry's status (a
// status call, and a second one where a symlink is followed) since the last
// Reset.
uint64_t StatusCalls();

// How many folder entries the kernel holds in memory now: those of the
// folders that searches under way hold, of the current directories' paths,
// and of a few folders used last.
size_t EntriesInMemory();

// True when name is a DOS 8.3 name as it stands: 1-8 characters of the DOS
// character set, optionally a dot and 1-3 more; upper case not required.
bool IsShortName(std::string_view name);

// The DOS names of a folder's host names, in the order given: each name that
// is a valid 8.3 name once upper-cased, and that no other name upper-cases
// to, upper-cased; every other one an alias BASENA~N.EXT.
std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames);

// The blank-padded 8 + 3 form of a search pattern's last component ("*"
// fills the rest of its field with "?"), and of an entry's DOS name ("." and
// ".." stand in the name field). A component with a second dot has none:
// it names nothing, and as a pattern it matches nothing.
using Fcb = std::array<char, 11>;
std::optional<Fcb> PatternFcb(std::string_view component);
Fcb NameFcb(std::string_view dosName);
bool FcbMatches(const Fcb& pattern, const Fcb& name);

}  // namespace orlix::vdos
