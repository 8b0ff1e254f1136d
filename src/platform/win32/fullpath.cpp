// _fullpath for orlix32, over GetFullPathNameA.
//
// Ordinary hosted C++ over KERNEL32. A descent into the folder a search has
// just handed out goes through that folder's short name where its long name
// cannot be found again: a name whose characters the ANSI code page cannot
// hold, or that ends in a dot or a blank.
#include "platform/win32/fullpath.h"

#include <windows.h>

#include <string.h>

#include "platform/common/attributes.h"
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

namespace {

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
// name is "not there", rather than a listing of another folder.
bool FullPath(char* out, size_t cap, const char* path) {
  char text[profile::kPath + sizeof(WIN32_FIND_DATAA::cFileName) + 8];
  switch (DescentReach(path, text, sizeof text)) {
    case Reach::AsGiven:
      return ResolvePath(out, cap, path);
    case Reach::Through:
      return ResolvePath(out, cap, text);
    case Reach::Never:
      break;
  }
  SetErrorNumber(win32::kENOENT);
  return false;
}

}  // namespace orlix::rt
