#include "driver/list.h"

#include <string_view>

#include "driver/gpc.h"
#include "format/entry.h"
#include "format/reads.h"
#include "platform/common/pathsplit.h"
#include "shared/options.h"
#include "shared/report.h"

namespace orlix {

namespace {

// The RelPath buffer: the path handed to DisplayEntry for each entry, and
// then the argument of a descent.
using RelPathBuffer = BoundedString<profile::kPath>;

// A drive designator alone, such as C:, which stands for that drive's
// current directory.
bool IsBareDrive(std::string_view argument) { return argument.size() == 2 && argument[1] == ':'; }

void WriteHeader(const PathParts& parts) {
  if (BareListing) return;
  Print("\n\tListing Of ");
  Print(parts.DisplayDir);
  Print("\n\n");
}

void WriteTrailer(const PathParts& parts) {
  if (BareListing) return;
  Print("\n\tEnd of Listing for ");
  Print(parts.DisplayDir);
  Print("\n\n");
}

// RelPath for an entry: empty for the argument ".", else the argument as
// typed, which may be longer than the buffer.
void SetRelPath(RelPathBuffer& rel, std::string_view argument) {
  if (argument == ".") {
    rel.clear();
  } else if (!rel.Assign(argument)) {
    FailCheck("ListDirectory(): argument too long");
  }
}

// The folder that parts name, for its entries' lines, with rel as their
// RelPath; the views hold while parts and rel keep their texts.
EntryFolder FolderOf(const PathParts& parts, const RelPathBuffer& rel) {
  return {parts.Drive, parts.Dir, parts.DirPrefix, parts.DisplayDir, rel};
}

// The entry that search (a stream or a wildcard search) has just handed
// out, with the status that the search's record gives where it gives one.
template <typename Search>
const rt::FileStatus* ShowEntry(const char* name, const EntryFolder& folder,
                               const Search& search) {
  const bool known = search.Status(CurrentEntry.Status);
  return DisplayEntry(name, folder, known);
}

// A descent follows an entry that DisplayEntry has just shown, by the status
// it handed back, as a directory; an entry it skipped has no status and is
// not descended into, and "." and ".." never lead anywhere.
bool Descends(const char* name, const rt::FileStatus* shown) {
  return Recurse && shown != nullptr && rt::IsDirectory(*shown) && !IsDotName(name);
}

void FailDescent() { FailCheck("ListDirectory(): descent path too long"); }

// The plain mode's descent argument: the name alone from ".", else the
// argument, "\\" and the name. A bare drive designator takes the name
// without the separator, so that C: and SUB give C:SUB, below C:'s current
// directory, as C: itself lists, and not C:\SUB.
bool SetDescent(RelPathBuffer& rel, std::string_view argument, const char* name) {
  rel.clear();
  if (argument != ".") {
    if (!rel.Append(argument)) return false;
    if (!IsBareDrive(argument) && !rel.Append('\\')) return false;
  }
  return rel.Append(std::string_view(name));
}

// The wildcard mode's descent argument: the argument with its last
// component, the pattern, replaced by the found name. Where the argument as
// typed does not end in its pattern (S*\ and S*\. resolve to the pattern
// S*, whose component is followed by a separator or a "."), the matched
// directory is named by DirPrefix and the name instead.
bool SetMatchDescent(RelPathBuffer& rel, std::string_view argument, const PathParts& parts,
                     const char* name) {
  const size_t start = pathsplit::LastComponentStart(argument);
  const std::string_view last(argument.data() + start, argument.size() - start);
  const std::string_view front = pathsplit::HasWildcard(last)
                                     ? std::string_view(argument.data(), start)
                                     : std::string_view(parts.DirPrefix);
  rel.clear();
  return rel.Append(front) && rel.Append(std::string_view(name));
}

// The stack is shared by every level of descent (in the DOS program, what
// its data segment leaves), so each mode keeps its own storage in its own
// frame: a level carries its PathParts, and then only the storage of the
// mode it runs — the plain mode's stream, or the wildcard search, or the
// subdirectory search's scan path and stream, each one frame at a time.
// These routines are kept out of line so that the compiler does not merge
// their storage back into ListDirectory's frame.

// The plain mode: the header, every entry of the directory's stream, each
// followed at once by its own listing when it is descended into, and the
// trailer.
[[gnu::noinline]] void ListPlain(std::string_view argument, const PathParts& parts) {
  WriteHeader(parts);
  rt::DirStream stream;
  if (!stream.Open(parts.ResolvedPath.c_str())) Fail("open directory");
  // RelPath is the argument for every entry (an open stream has at least
  // one); a descent borrows the buffer for its own argument and gives the
  // argument back, the same text at the same place, so the folder's view of
  // it holds.
  RelPathBuffer rel;
  SetRelPath(rel, argument);
  const EntryFolder folder = FolderOf(parts, rel);
  while (const char* name = stream.Read()) {
    const rt::FileStatus* shown = ShowEntry(name, folder, stream);
    if (!Descends(name, shown)) continue;
    if (!SetDescent(rel, argument, name)) FailDescent();
    ListDirectory(rel.c_str());
    SetRelPath(rel, argument);
  }
  stream.Close();
  WriteTrailer(parts);
}

// The wildcard matches: every entry of the search on the resolved pattern.
// A matched subdirectory is descended into in the plain mode, by the
// argument with its last component replaced by the found name, so a
// relative argument stays relative (sub\*.C and X.C give sub\X.C).
[[gnu::noinline]] void ListMatches(std::string_view argument, const PathParts& parts) {
  rt::WildSearch search;
  RelPathBuffer rel;
  for (int found = search.First(parts.ResolvedPath.c_str(), rt::kAllAttributes); found == 0;
       found = search.Next()) {
    const char* name = search.Name();
    SetRelPath(rel, argument);
    const rt::FileStatus* shown = ShowEntry(name, FolderOf(parts, rel), search);
    if (!Descends(name, shown)) continue;
    if (!SetMatchDescent(rel, argument, parts, name)) FailDescent();
    ListDirectory(rel.c_str());
  }
}

// The path that the subdirectory search builds from DirPrefix and a name:
// the path capacity, or the scan path's where that is larger.
using ScanPathBuffer =
    BoundedString<(profile::kPath > profile::kScanPath ? profile::kPath : profile::kScanPath)>;

// Whether the entry that the subdirectory search's stream has just yielded
// is a subdirectory to search. Its status goes into CurrentEntry's Status:
// from the stream's record, which gives it for every entry but "." and "..",
// else from a status call on DirPrefix and the name, built in scan for that
// call alone. So a file's path is never built, and never refused for its
// length; "." and "..", never searched, are passed by where their path
// does not fit.
bool IsSubdirectoryToSearch(const char* name, const PathParts& parts,
                            const rt::DirStream& stream, ScanPathBuffer& scan) {
  const bool dot = IsDotName(name);
  if (!stream.Status(CurrentEntry.Status)) {
    scan.clear();
    if (!scan.Append(parts.DirPrefix) || !scan.Append(std::string_view(name))) {
      if (dot) return false;
      FailCheck("ListDirectory(): scan path too long");
    }
    if (rt::Stat(scan.c_str(), CurrentEntry.Status) != 0) Fail("DisplayEntry(): stat()");
  }
  return !dot && rt::IsDirectory(CurrentEntry.Status);
}

// The subdirectory search: every entry the directory's stream yields is
// given its status, and every subdirectory but "." and ".." is listed by
// DirPrefix, its name, "\\" and the pattern, in the wildcard mode again, so
// the search reaches every depth. The stream is asked for directories
// alone: a file's status here would only be overwritten by the next entry
// line before anything reads it, so a platform that can pass files by
// spares looking at them; one that yields them all the same has them
// tested and passed over. Only the scan path of a directory descended into
// is held to the scan path's capacity; it is never cut.
[[gnu::noinline]] void SearchSubdirectoryTree(const PathParts& parts) {
  rt::DirStream stream;
  if (!stream.Open(parts.DisplayDir.c_str(), rt::DirStream::Wanted::kDirectories))
    Fail("open directory");
  ScanPathBuffer scan;
  while (const char* name = stream.Read()) {
    if (!IsSubdirectoryToSearch(name, parts, stream, scan)) continue;
    scan.clear();
    if (!scan.Append(parts.DirPrefix) || !scan.Append(std::string_view(name)) ||
        scan.size() + 1 + parts.Pattern.size() > profile::kScanPath - 1 || !scan.Append('\\') ||
        !scan.Append(parts.Pattern))
      FailCheck("ListDirectory(): scan path too long");
    ListDirectory(scan.c_str());
  }
  stream.Close();
}

[[gnu::noinline]] void ListWildcard(std::string_view argument, const PathParts& parts) {
  WriteHeader(parts);
  ListMatches(argument, parts);
  if (SearchSubdirectories) SearchSubdirectoryTree(parts);
  WriteTrailer(parts);
}

}  // namespace

// Descends and IsSubdirectoryToSearch read the directory bit of the entries
// handed out, and GPC reads it of an entry handed out only in a descent.
void AdviseListingReads() {
  rt::StatusPart reads = StatusReadsOf(UseUserTemplate ? UserTemplate : DefaultTemplate);
  if (Recurse || SearchSubdirectories) reads = reads | rt::StatusPart::kDirectory;
  rt::AdviseStatusReads(reads);
}

void ListDirectory(const char* argument) {
  PathParts parts;
  GPC(argument, parts);
  if (parts.HasWildcards)
    ListWildcard(argument, parts);
  else
    ListPlain(argument, parts);
}

}  // namespace orlix
