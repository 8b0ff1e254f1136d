#include "format/entry.h"

#include "format/expand.h"
#include "format/prepared.h"
#include "shared/options.h"
#include "shared/report.h"

namespace orlix {

constinit EntryRecord CurrentEntry{};

// Only a dot after the first character splits the name. BaseName is the
// text before the first such dot, and Extension the text from the last one
// on (the dot included), each cut to its area; the text between the first
// and the last such dot is in neither field.
void SplitName(std::string_view name, BoundedString<profile::kBaseName>& baseName,
               BoundedString<profile::kExtension>& extension) {
  baseName.clear();
  extension.clear();
  size_t first = 0;  // 0: no such dot
  size_t last = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] != '.') continue;
    if (first == 0) first = i;
    last = i;
  }
  if (first == 0) {
    baseName.AppendCut(name);
    return;
  }
  baseName.AppendCut(std::string_view(name.data(), first));
  extension.AppendCut(std::string_view(name.data() + last, name.size() - last));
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

  ExpandPrepared(UseUserTemplate ? UserTemplate : DefaultTemplate, line);
  rt::WriteOut(line.view());
  return &CurrentEntry.Status;
}

}  // namespace orlix
