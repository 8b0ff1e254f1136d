#include "format/entry.h"

#include "format/expand.h"
#include "shared/options.h"
#include "shared/report.h"

namespace orlix {

constinit EntryRecord CurrentEntry{};

// One pass with the position d of the latest dot (0 until a dot after the
// first character is met). Before any such dot the characters go to
// BaseName; after it each one is stored at index i - d of Extension, which
// ends right after it, so every later dot starts Extension afresh and the
// text between the first and the last dot is in neither field.
void SplitName(std::string_view name, BoundedString<profile::kBaseName>& baseName,
               BoundedString<profile::kExtension>& extension) {
  baseName.clear();
  extension.clear();
  size_t d = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.') d = i;
    if (d == 0) {
      baseName.AppendCut(name[i]);
    } else {
      extension.Truncate(i - d);
      if (extension.size() == i - d) extension.AppendCut(name[i]);
    }
  }
}

// The line area is static: DisplayEntry is never re-entered, and keeping
// the line off the stack leaves the stack to the directory recursion and
// the template levels.
const rt::FileStatus* DisplayEntry(std::string_view name, std::string_view drive,
                                   std::string_view dir, std::string_view dirPrefix,
                                   std::string_view displayDir, std::string_view relPath) {
  constinit static WorkArea line{kZeroFill};
  if (!ShowDotEntries && IsDotName(name)) return nullptr;

  CurrentEntry.Drive = drive;
  CurrentEntry.Dir = dir;
  CurrentEntry.DirPrefix = dirPrefix;
  CurrentEntry.DisplayDir = displayDir;
  CurrentEntry.Name = name;
  CurrentEntry.RelPath = relPath;

  // The full path is the status call's argument: it is never cut.
  CurrentEntry.FullPath.clear();
  if (!CurrentEntry.FullPath.Append(dirPrefix) || !CurrentEntry.FullPath.Append(name))
    FailCheck("DisplayEntry(): full path too long");

  SplitName(name, CurrentEntry.BaseName, CurrentEntry.Extension);

  if (rt::Stat(CurrentEntry.FullPath.c_str(), CurrentEntry.Status) != 0)
    Fail("DisplayEntry(): stat()");

  ExpandTemplate(UseUserTemplate ? UserTemplate : DefaultTemplate, line, 0);
  rt::WriteOut(line.view());
  return &CurrentEntry.Status;
}

}  // namespace orlix
