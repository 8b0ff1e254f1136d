// The DOS build's full-path rule: the resolution of a path once its drive
// and that drive's current directory are known.
//
// Separators are kept as typed ("/" stays "/", a doubled one stays
// doubled), so a descent argument such as C:\\DOS still names the directory
// it came from; "." components go, ".." takes the component before it with
// it, and a trailing separator is dropped.
#include "platform/common/bstring.h"
#include "platform/common/pathsplit.h"
#include "platform/dos/fullpath.h"

namespace orlix::rt {
namespace {

// Room for the unnormalised text: a drive, a current directory of up to 63
// characters and a typed path. The result itself must fit the caller's cap.
constexpr size_t kWork = 256;

using WorkText = BoundedString<kWork>;

using pathsplit::IsSeparator;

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
Resolution Normalise(std::string_view text, WorkText& result) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t sepStart = i;
    while (i < text.size() && IsSeparator(text[i])) ++i;
    const size_t nameStart = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    const std::string_view name(text.data() + nameStart, i - nameStart);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!DropLastComponent(result)) return Resolution::AboveRoot;
      continue;
    }
    if (!result.Append(std::string_view(text.data() + sepStart, i - sepStart)))
      return Resolution::TooLong;
  }
  return Resolution::Ok;
}

}  // namespace

Resolution ResolvePath(char drive, const char* currentDir, const char* rest, char* out,
                    size_t cap) {
  if (currentDir == nullptr) return Resolution::InvalidDrive;
  WorkText text;
  if (!IsSeparator(rest[0])) {
    // Relative: "\\" + the current directory, and one separator unless it
    // already ends in one ("" at the root leaves just the "\\").
    text.Append('\\');
    if (!text.Append(currentDir)) return Resolution::TooLong;
    if (!IsSeparator(text.back()) && !text.Append('\\')) return Resolution::TooLong;
  }
  if (!text.Append(rest)) return Resolution::TooLong;

  WorkText result;
  result.Append(drive);
  result.Append(':');
  const Resolution r = Normalise(text.view(), result);
  if (r != Resolution::Ok) return r;
  // A bare drive designator names the root and gets its separator back.
  if (result.size() == 2) result.Append('\\');
  if (result.size() + 1 > cap) return Resolution::TooLong;
  __builtin_memcpy(out, result.c_str(), result.size() + 1);
  return Resolution::Ok;
}

}  // namespace orlix::rt
