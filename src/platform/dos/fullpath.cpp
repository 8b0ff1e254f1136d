// _fullpath and strupr for the DOS build.
//
// The resolution is this runtime's own: the drive comes from the argument or
// is the current one, a relative path gets the drive's current directory in
// front, and the text is then normalised one component at a time. Separators
// are kept as typed ("/" stays "/", a doubled one stays doubled), so a
// descent argument such as C:\\DOS still names the directory it came from.
#include "fullpath.h"

#include "common/bstring.h"
#include "errors.h"
#include "kernel.h"
#include "services.h"

namespace orlix::rt {
namespace {

// Room for the unnormalised text: a drive, a current directory of up to 63
// characters and a typed path. The result itself must fit the caller's cap.
constexpr size_t kWork = 256;

using WorkText = BoundedString<kWork>;

constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Removes the last component of result and the separators before it, never
// the "X:" at its start. False when there is no component left to remove.
bool DropLastComponent(WorkText& result) {
  if (result.size() <= 2) return false;
  while (result.size() > 2 && !IsSeparator(result.back())) result.PopBack();
  while (result.size() > 2 && IsSeparator(result.back())) result.PopBack();
  return true;
}

// Copies text after "X:" into result component by component: each component
// with the separators typed before it, "." dropped with its separators, ".."
// dropping itself and the component before it, a trailing run of
// separators dropped.
Resolve Normalise(std::string_view text, WorkText& result) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t sepStart = i;
    while (i < text.size() && IsSeparator(text[i])) ++i;
    const size_t nameStart = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    const std::string_view name(text.data() + nameStart, i - nameStart);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!DropLastComponent(result)) return Resolve::AboveRoot;
      continue;
    }
    if (!result.Append(std::string_view(text.data() + sepStart, i - sepStart)))
      return Resolve::TooLong;
  }
  return Resolve::Ok;
}

}  // namespace

Resolve ResolvePath(char drive, const char* currentDir, const char* rest, char* out,
                    size_t cap) {
  if (currentDir == nullptr) return Resolve::InvalidDrive;
  WorkText text;
  if (!IsSeparator(rest[0])) {
    // Relative: "\\" + the current directory, and one separator unless it
    // already ends in one ("" at the root leaves just the "\\").
    text.Append('\\');
    if (!text.Append(currentDir)) return Resolve::TooLong;
    if (!IsSeparator(text.back()) && !text.Append('\\')) return Resolve::TooLong;
  }
  if (!text.Append(rest)) return Resolve::TooLong;

  WorkText result;
  result.Append(drive);
  result.Append(':');
  const Resolve r = Normalise(text.view(), result);
  if (r != Resolve::Ok) return r;
  // A bare drive designator names the root and gets its separator back.
  if (result.size() == 2) result.Append('\\');
  if (result.size() + 1 > cap) return Resolve::TooLong;
  __builtin_memcpy(out, result.c_str(), result.size() + 1);
  return Resolve::Ok;
}

// The kernel part: which drive, and that drive's current directory. The
// directory is read for absolute paths too, so a path on a drive that does
// not exist fails here with the drive's error, not later as a missing file.
bool FullPath(char* out, size_t cap, const char* path) {
  char drive;
  const char* rest = path;
  if (IsLetter(path[0]) && path[1] == ':') {
    drive = path[0];
    rest = path + 2;
  } else {
    drive = static_cast<char>('A' + dos::GetCurrentDrive());
  }
  const char upper = (drive >= 'a' && drive <= 'z') ? static_cast<char>(drive - 'a' + 'A') : drive;
  char currentDir[64];
  const int rc = dos::GetCurrentDirectory(static_cast<uint8_t>(upper - 'A' + 1), currentDir);
  currentDir[63] = '\0';
  switch (ResolvePath(drive, rc == 0 ? currentDir : nullptr, rest, out, cap)) {
    case Resolve::Ok:
      return true;
    case Resolve::InvalidDrive:
      SetDosError(rc);
      return false;
    case Resolve::AboveRoot:
      SetErrorNumber(kEINVAL);
      return false;
    case Resolve::TooLong:
      SetErrorNumber(kENAMETOOLONG);
      return false;
  }
  return false;
}

void StrUpr(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

}  // namespace orlix::rt
