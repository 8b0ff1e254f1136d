#include "format/entry.h"

#include "format/expand.h"
#include "format/prepared.h"
#include "shared/options.h"
#include "shared/report.h"

namespace orlix {

constinit EntryRecord CurrentEntry{};

const rt::FileStatus* DisplayEntry(std::string_view name, const EntryFolder& folder,
                                   bool statusKnown) {
  WorkArea& line = EntryLine;
  if (!ShowDotEntries && IsDotName(name)) return nullptr;

  CurrentEntry.Name = name;
  CurrentEntry.Folder = &folder;
  const std::string_view dirPrefix = folder.DirPrefix;

  // The full path is a status call's argument, which is never cut: one
  // that does not fit fails whether or not a call needs it.
  if (dirPrefix.size() + name.size() > profile::kPath - 1)
    FailCheck("DisplayEntry(): full path too long");
  if (!statusKnown) {
    constinit static BoundedString<profile::kPath> fullPath{kZeroFill};
    fullPath.clear();
    fullPath.Append(dirPrefix);
    fullPath.Append(name);
    if (rt::Stat(fullPath.c_str(), CurrentEntry.Status) != 0) Fail("DisplayEntry(): stat()");
  }

  ExpandPrepared(UseUserTemplate ? UserTemplate : DefaultTemplate, line);
  Print(line.view());
  return &CurrentEntry.Status;
}

}  // namespace orlix
