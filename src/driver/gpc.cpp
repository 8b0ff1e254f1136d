#include "driver/gpc.h"

#include "platform/common/pathsplit.h"
#include "shared/report.h"

namespace orlix {

namespace {

// How splitting's cut of path's directory part to kept characters bears on
// the directory it names. The part runs from after the drive designator to
// the last separator, that one included; a cut that takes only that closing
// separator still names the same directory.
enum class DirectoryCut { kNone, kSeparatorOnly, kOtherDirectory };

DirectoryCut CutOfDirectoryPart(std::string_view path, size_t kept) {
  const size_t end = pathsplit::LastComponentStart(path);
  const size_t length = end - pathsplit::DriveLength(path);
  if (length <= kept) return DirectoryCut::kNone;
  if (length == kept + 1 && pathsplit::IsSeparator(path[end - 1]))
    return DirectoryCut::kSeparatorOnly;
  return DirectoryCut::kOtherDirectory;
}

}  // namespace

// In order: resolve, upper-case, split, form the pattern, decide whether it
// is a wildcard argument (a status call only for a non-empty pattern
// without wildcards; a directory then has its own name appended to Dir),
// drop one trailing "\\" from Dir, and derive the display directory and the
// prefix that entry names are appended to. Only "*" and "?" in the last
// component make a wildcard argument.
void GPC(const char* argument, PathParts& parts) {
  if (!rt::FullPath(parts.ResolvedPath.buffer(), parts.ResolvedPath.kCapacity, argument))
    Fail("GPC(): _fullpath()");
  parts.ResolvedPath.Resync();
  rt::StrUpr(parts.ResolvedPath.buffer());

  rt::FnSplit(parts.ResolvedPath.c_str(), parts.Drive.buffer(), parts.Dir.buffer(),
              parts.ArgName.buffer(), parts.ArgExt.buffer());
  parts.Drive.Resync();
  parts.Dir.Resync();
  parts.ArgName.Resync();
  parts.ArgExt.Resync();
  // Splitting cuts each part to its capacity. A cut name or extension only
  // narrows the pattern, as DOS does, but a cut directory would name
  // another directory, and a descent would list it again and again. A cut
  // of the closing separator alone names the same directory: the separator
  // is dropped below in any case, and put back only where a name follows.
  const DirectoryCut cut = CutOfDirectoryPart(parts.ResolvedPath, parts.Dir.size());
  if (cut == DirectoryCut::kOtherDirectory) FailCheck("GPC(): directory too long");

  parts.Pattern.clear();
  if (!parts.Pattern.Append(parts.ArgName) || !parts.Pattern.Append(parts.ArgExt))
    FailCheck("GPC(): pattern too long");

  parts.HasWildcards = false;
  if (parts.Pattern.empty()) {
    // The resolved path ends in a separator, as a root does.
  } else if (pathsplit::HasWildcard(parts.Pattern)) {
    parts.HasWildcards = true;
  } else {
    rt::FileStatus status;
    if (rt::Stat(parts.ResolvedPath.c_str(), status) != 0) Fail("GPC(): stat()");
    if (rt::IsDirectory(status) &&
        ((cut == DirectoryCut::kSeparatorOnly && !parts.Dir.Append('\\')) ||
         !parts.Dir.Append(parts.Pattern)))
      FailCheck("GPC(): directory too long");
  }

  if (parts.Dir.back() == '\\') parts.Dir.PopBack();

  parts.DisplayDir.clear();
  if (!parts.DisplayDir.Append(parts.Drive) || !parts.DisplayDir.Append(parts.Dir))
    FailCheck("GPC(): display directory too long");
  parts.DirPrefix.clear();
  if (!parts.DirPrefix.Append(parts.DisplayDir) || !parts.DirPrefix.Append('\\'))
    FailCheck("GPC(): directory prefix too long");
  if (parts.DisplayDir.back() == ':' && !parts.DisplayDir.Append('\\'))
    FailCheck("GPC(): display directory too long");
}

}  // namespace orlix
