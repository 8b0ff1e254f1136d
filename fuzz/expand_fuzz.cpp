// Template expansion on arbitrary template bytes, built once on each
// build's profile (expand_fuzz for DOS, expand_win32_fuzz for Windows, whose
// areas and nesting bound differ): the entry record holds fixed values, so
// every path through the interpreter (fields, widths, escapes, quotes,
// nested calls past the nesting bound) is reached by the template alone.
// The output area must stay within its capacity, the scan must end inside
// the text, and the scan-only reading must end where the expansion ends.
#include <stdint.h>
#include <stdlib.h>

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"
#include "format/functions.h"

namespace {

void SetEntry(bool directory) {
  orlix::EntryRecord& e = orlix::CurrentEntry;
  e.Name = directory ? "SUBDIR" : "README.TXT";
  e.Drive = "C:";
  e.Dir = "\\WORK";
  e.DirPrefix = "C:\\WORK\\";
  e.DisplayDir = "C:\\WORK";
  e.RelPath = "work";
  // As SplitName divides them (display.cpp, which the Windows-profile
  // target does not build).
  e.BaseName.Assign(directory ? "SUBDIR" : "README");
  e.Extension.Assign(directory ? "" : ".TXT");
  e.FullPath.clear();
  e.FullPath.Append(e.DirPrefix);
  e.FullPath.Append(e.Name);
  e.Status.st_mode = directory ? S_IFDIR : 0;
  e.Status.st_size = directory ? 0 : 1234;
  e.Status.st_ctime = 788385845;  // 1994-12-25 15:04:05 EST
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "EST5EDT", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the entry kind and the starting depth.
  SetEntry((data[0] & 1) != 0);
  const int depth = (data[0] >> 1) % (orlix::profile::kNestingBound + 2);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  orlix::WorkArea out;
  const size_t end = orlix::ExpandTemplate(text, out, depth);
  if (end > text.size() || out.size() >= orlix::profile::kWorkArea ||
      out.c_str()[out.size()] != '\0')
    abort();
  if (orlix::SkipTemplate(text) != end) abort();
  return 0;
}
