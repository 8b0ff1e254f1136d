// _fullpath for orlix32, over GetFullPathNameA.
//
// Ordinary hosted C++ over KERNEL32. A descent into the folder a search has
// just handed out goes through that folder's short name where its long name
// cannot be found again: a name whose characters the ANSI code page cannot
// hold, or that ends in a dot or a blank. A pattern whose base is a device
// name ("CON.*") is resolved, and searched, as a pattern.
#include "platform/win32/fullpath.h"

#include <windows.h>

#include <string.h>

#include "platform/common/attributes.h"
#include "platform/common/pathsplit.h"
#include "platform/services.h"
#include "platform/win32/handedout.h"
#include "platform/win32/rules.h"
#include "platform/win32/runtime.h"

namespace orlix::rt {

bool ResolvePath(char* out, size_t cap, const char* path) {
  char buf[profile::kPath];
  // The system may fail without a code (an empty path): none stays none.
  SetLastError(0);
  const DWORD n = GetFullPathNameA(path, sizeof buf, buf, nullptr);
  if (n == 0) {
    SetErrorFromWin32(GetLastError());
    return false;
  }
  if (n >= sizeof buf || n >= cap) {
    SetErrorNumber(win32::kENAMETOOLONG);
    return false;
  }
  memcpy(out, buf, n + 1);
  return true;
}

const char* PatternSearchText(const char* pattern, char* text, size_t cap) {
  char resolved[profile::kPath];
  const DWORD n = GetFullPathNameA(pattern, sizeof resolved, resolved, nullptr);
  if (n == 0 || n >= sizeof resolved || !win32::PatternLost(pattern, resolved)) return pattern;
  return win32::LongForm(pattern, text, cap) ? text : pattern;
}

namespace {

// The resolution of a path whose last component is a pattern keeps it a
// pattern. Where the system's rules take that component for a device (its
// base a device name, as in "CON.*"), the directory part is resolved alone
// (the current folder where there is none) and the pattern follows it as
// typed, less the trailing dots and blanks that the rules drop from any
// last component.
bool ResolveKeepingPattern(char* out, size_t cap, const char* path) {
  if (!ResolvePath(out, cap, path)) return false;
  if (!win32::PatternLost(path, out)) return true;
  const std::string_view text = path;
  const size_t start = pathsplit::LastComponentStart(text);
  char dir[profile::kPath] = ".";
  if (start >= sizeof dir) {
    SetErrorNumber(win32::kENAMETOOLONG);
    return false;
  }
  if (start != 0) {
    memcpy(dir, path, start);
    dir[start] = '\0';
  }
  char folder[profile::kPath];
  if (!ResolvePath(folder, sizeof folder, dir)) return false;
  const std::string_view pattern = win32::PatternAsResolved(text.substr(start));
  if (!win32::FolderAndPattern(folder, pattern, out, cap < profile::kPath ? cap : profile::kPath)) {
    SetErrorNumber(win32::kENAMETOOLONG);
    return false;
  }
  return true;
}

// True when a path of the long name finds the handed-out entry again. The
// ANSI form of a name may be a best fit of characters the code page lacks
// ("Omega" for a Greek capital omega): a search of it then finds nothing or
// another entry, which the short name tells apart. A name without a short
// name is taken as it is.
bool LongNameFindsEntry(const FindRecord& rec) {
  const WIN32_FIND_DATAA& entry = *Data(rec);
  if (win32::SurelyUnsearchable(entry.cFileName)) return false;
  if (entry.cAlternateFileName[0] == '\0') return true;
  char text[profile::kPath + sizeof entry.cFileName];
  const std::string_view dir = DirOf(rec);
  const size_t name = strlen(entry.cFileName);
  if (dir.size() + name + 1 > sizeof text) return true;
  memcpy(text, dir.data(), dir.size());
  memcpy(text + dir.size(), entry.cFileName, name + 1);
  ScopedFind find;
  return find.First(text) && strcmp(find.data().cFileName, entry.cFileName) == 0 &&
         strcmp(find.data().cAlternateFileName, entry.cAlternateFileName) == 0;
}

// The text that a path resolves through, when it is a descent into the
// folder just handed out: that folder's path as its search found it (the
// search's directory part and the name) and the rest of the path after the
// folder's component. The descent path itself is built from the argument
// as typed, which may name a folder above it by a long name that no search
// finds; the search's directory part is the path the listing resolved. The
// name is the long name where a search of it finds the folder again, else
// the folder's short name. AsGiven when the path is no such descent or the
// text does not fit; Never when the folder can be reached by no name.
enum class Reach { AsGiven, Through, Never };

Reach DescentReach(const char* path, char* out, size_t cap) {
  const FindRecord* handed = HandedOutRecord();
  if (handed == nullptr || handed->dirLength == kNoDir) return Reach::AsGiven;
  const WIN32_FIND_DATAA& entry = *Data(*handed);
  if (!attributes::IsDirectory(entry.dwFileAttributes)) return Reach::AsGiven;
  const std::string_view name = entry.cFileName;
  if (win32::IsDotName(name)) return Reach::AsGiven;
  const std::string_view text = path;
  const size_t at = win32::DescentComponent(text, name);
  if (at == std::string_view::npos) return Reach::AsGiven;
  std::string_view searchable = name;
  if (!LongNameFindsEntry(*handed)) {
    if (entry.cAlternateFileName[0] == '\0') return Reach::Never;
    searchable = entry.cAlternateFileName;
  }
  if (!win32::DescentText(DirOf(*handed), searchable, text.substr(at + name.size()), out,
                          cap))
    return Reach::AsGiven;
  return Reach::Through;
}

}  // namespace

// _fullpath. A descent into the folder just handed out resolves from that
// folder's path as its search found it, through its short name where its
// long name finds it no more; a descent into such a folder without a short
// name is "not there", rather than a listing of another folder. A pattern
// stays a pattern, whatever its base.
bool FullPath(char* out, size_t cap, const char* path) {
  char text[profile::kPath + sizeof(WIN32_FIND_DATAA::cFileName) + 8];
  switch (DescentReach(path, text, sizeof text)) {
    case Reach::AsGiven:
      return ResolveKeepingPattern(out, cap, path);
    case Reach::Through:
      return ResolveKeepingPattern(out, cap, text);
    case Reach::Never:
      break;
  }
  SetErrorNumber(win32::kENOENT);
  return false;
}

}  // namespace orlix::rt
