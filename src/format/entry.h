// The record of the entry being displayed, and the routine that fills it.
//
// CurrentEntry is one static record, overwritten for every displayed entry.
// Its references point at the caller's strings and are valid only while
// DisplayEntry runs; the walk learns the status of what was shown from
// DisplayEntry's result, not by reading the record afterwards.
#pragma once

#include <string_view>

#include "platform/common/bstring.h"
#include "platform/common/pathsplit.h"
#include "platform/services.h"

namespace orlix {

// The folder whose entries are displayed, as the fields show it. One is
// made for each folder listed and serves all of its entries.
struct EntryFolder {
  std::string_view Drive;       // drive designator of the listed path  (v)
  std::string_view Dir;         // its directory, no trailing "\\"      (d)
  std::string_view DirPrefix;   // drive, directory and "\\"            (V)
  std::string_view DisplayDir;  // the directory as the header shows it (D)
  std::string_view RelPath;     // the listed path as typed or built    (r)
};

inline constexpr EntryFolder kNoFolder{};

struct EntryRecord {
  std::string_view Name;                  // the entry's name, no directory part (F)
  const EntryFolder* Folder = &kNoFolder;  // the folder it is listed in
  rt::FileStatus Status{};                // the entry's status                  (s)
  // The full path (P) is the folder's DirPrefix and Name, never joined for
  // a field.
};

extern EntryRecord CurrentEntry;

// The built-in template: the name in 13 columns, "<DIR>" or the size in 10,
// and the last-write date and time. The last character is a real newline.
inline constexpr std::string_view DefaultTemplate =
    "#-13F!ifdir( '     <DIR>' '#10s' )   !ctime( '%d/%m/%y    %I:%M:%S%p' )\n";
static_assert(DefaultTemplate.size() == 72, "the built-in template's length");

// "." and "..", the entries for a folder itself and for its parent.
using pathsplit::IsDotName;

// An entry name's parts, as the f and e fields show them: BaseName is the
// text before the first dot that is not the first character, Extension the
// text from the last such dot on (the dot included); the text between the
// first and the last such dot is in neither. Each is cut to what an area of
// its capacity (profile::kBaseName, profile::kExtension, terminator
// included) holds. The views point into the name.
struct NameParts {
  std::string_view BaseName;
  std::string_view Extension;
};
NameParts SplitName(std::string_view name);

// Records the entry, named name in folder, takes its status, expands the
// template and writes the line. With ShowDotEntries false, "." and ".." are
// skipped and the record is left untouched. statusKnown says that the
// record's Status already holds the entry's status, as the search that
// handed the entry out gave it; else the status is taken by the entry's
// full path, and a failed status call ends the program.
// Returns the status of the entry shown, valid until the record is next
// written, or null when the entry was skipped.
const rt::FileStatus* DisplayEntry(std::string_view name, const EntryFolder& folder,
                                   bool statusKnown);

}  // namespace orlix
