// fnsplit's rule and strupr's, with each build's limits as parameters.
//
// The path is scanned from its end: the last component runs from after the
// last "\\" or "/" (or after a leading drive designator, or from the start)
// to the end, its extension from its last dot on, dot included. A last
// component "." or ".." names a directory and stays in the directory part,
// which runs from after the drive designator to the last separator, that
// separator included. Leading blanks are skipped, and only the first
// limits.input characters after them are read. Every part is cut to its
// limit, so no caller's area is overrun; a null part is not written.
#pragma once

#include <stddef.h>

#include <string_view>

namespace orlix::pathsplit {

constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// True when the text holds a wildcard character, "*" or "?". A plain loop:
// the freestanding core has no memchr for find_first_of to call.
constexpr bool HasWildcard(std::string_view text) {
  for (const char c : text)
    if (c == '*' || c == '?') return true;
  return false;
}

// The length of a leading drive designator: 2 when the second character is
// ":", else 0.
constexpr size_t DriveLength(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// Where the last component of path begins: after its last separator, else
// after its drive designator, else at its start. The directory part of a
// split runs from DriveLength(path) to here.
constexpr size_t LastComponentStart(std::string_view path) {
  const size_t drive = DriveLength(path);
  for (size_t i = path.size(); i > drive; --i)
    if (IsSeparator(path[i - 1])) return i;
  return drive;
}

// True for "X:\\" (or "X:/"), the root of a drive: a resolved path that no
// search finds, since a root has no entry of its own.
constexpr bool IsDriveRoot(std::string_view path) {
  return path.size() == 3 && DriveLength(path) == 2 && IsSeparator(path[2]);
}

// "." and "..", the names of a folder itself and of its parent; the
// comparison is whole and case-sensitive.
constexpr bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

// The same for a NUL-terminated name, read no further than the rule needs.
constexpr bool IsDotName(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// True when the last component of path is "." or "..".
constexpr bool EndsInDotComponent(std::string_view path) {
  return IsDotName(path.substr(LastComponentStart(path)));
}

// The directory part of a search text: up to and including its last
// separator, else its drive designator, else nothing ("C:\\SUB\\*.*" gives
// "C:\\SUB\\", "C:*.TXT" gives "C:"). A search's entries are named by it
// and their names.
constexpr std::string_view SearchDirectoryPart(std::string_view searchText) {
  return std::string_view(searchText.data(), LastComponentStart(searchText));
}

// Whether the record that a search holds for its entry `name` gives the
// entry's status. "." and ".." never do: a status by their path is that of
// the folder they resolve to, or a root's, not what the search's record
// holds for them.
constexpr bool RecordGivesStatus(std::string_view name) {
  return !name.empty() && !IsDotName(name);
}

// The same for a record's NUL-terminated name.
constexpr bool RecordGivesStatus(const char* name) {
  return name[0] != '\0' && !IsDotName(name);
}

// Whether path names the entry `name` that a search in the directory part
// dir has handed out, so that the search's record answers for it (see
// RecordGivesStatus): path is dir and name, byte for byte (another spelling
// of the same entry does not count).
constexpr bool NamesSearchEntry(std::string_view path, std::string_view dir,
                                std::string_view name) {
  if (!RecordGivesStatus(name)) return false;
  // Parts taken by length, not substr, which may throw: the core is
  // freestanding.
  return path.size() == dir.size() + name.size() &&
         std::string_view(path.data(), dir.size()) == dir &&
         std::string_view(path.data() + dir.size(), name.size()) == name;
}

// What a directory stream on path searches after path itself: "\\*.*", or
// "*.*" when the path is empty or already ends in a drive designator or a
// separator.
constexpr std::string_view AllEntriesAfter(std::string_view path) {
  const bool bare = path.empty() || path.back() == ':' || IsSeparator(path.back());
  return bare ? std::string_view("*.*") : std::string_view("\\*.*");
}

// The most characters each part keeps (its area holds one more, for the
// terminator), and how much of the input the split reads.
struct Limits {
  size_t input;
  size_t drive;
  size_t dir;
  size_t name;
  size_t ext;
};

void Split(const Limits& limits, const char* path, char* drive, char* dir, char* name,
           char* ext);

// The ASCII letters a-z become A-Z in place; every other byte is unchanged.
void Upper(char* text);

}  // namespace orlix::pathsplit
