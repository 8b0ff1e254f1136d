// fnsplit with the DOS build's 8.3 limits, and strupr.
//
// The path is scanned from its end: the last component runs from after the
// last separator (or after the drive designator, or from the start), its
// extension from its last dot on. A last component "." or ".." names a
// directory and stays in the directory part. Every part is cut to its
// profile capacity less one, so no caller's area is ever overrun.
#include <string_view>

#include "services.h"

namespace orlix::rt {
namespace {

constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// text[from, to): string_view's substr would bring in its range check's
// exception.
constexpr std::string_view Slice(std::string_view text, size_t from, size_t to) {
  return std::string_view(text.data() + from, to - from);
}

// Copies at most cap - 1 characters of part into out (when out is given)
// and terminates it.
void PutPart(char* out, size_t cap, std::string_view part) {
  if (out == nullptr) return;
  const size_t n = part.size() < cap - 1 ? part.size() : cap - 1;
  for (size_t i = 0; i < n; ++i) out[i] = part[i];
  out[n] = '\0';
}

}  // namespace

void FnSplit(const char* path, char* drive, char* dir, char* name, char* ext) {
  while (*path == ' ') ++path;
  size_t length = 0;
  while (length < profile::kPath && path[length] != '\0') ++length;
  const std::string_view text(path, length);

  size_t start = 0;
  if (text.size() >= 2 && text[1] == ':') start = 2;

  size_t last = text.size();  // start of the last component
  while (last > start && !IsSeparator(text[last - 1])) --last;
  const std::string_view component = Slice(text, last, text.size());
  std::string_view directory = Slice(text, start, last);
  std::string_view baseName;
  std::string_view extension;
  if (component == "." || component == "..") {
    directory = Slice(text, start, text.size());
  } else {
    size_t dot = component.size();
    while (dot > 0 && component[dot - 1] != '.') --dot;
    if (dot == 0) {
      baseName = component;
    } else {
      baseName = Slice(component, 0, dot - 1);
      extension = Slice(component, dot - 1, component.size());
    }
  }
  PutPart(drive, profile::kDrive, Slice(text, 0, start));
  PutPart(dir, profile::kDir, directory);
  PutPart(name, profile::kName, baseName);
  PutPart(ext, profile::kExt, extension);
}

void StrUpr(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

}  // namespace orlix::rt
