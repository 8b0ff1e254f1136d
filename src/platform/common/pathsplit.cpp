#include "platform/common/pathsplit.h"

#include <string_view>

namespace orlix::pathsplit {
namespace {

// text[from, to): string_view's substr would bring in its range check's
// exception.
constexpr std::string_view Slice(std::string_view text, size_t from, size_t to) {
  return std::string_view(text.data() + from, to - from);
}

// Copies at most limit characters of part into out (when out is given) and
// terminates it.
void PutPart(char* out, size_t limit, std::string_view part) {
  if (out == nullptr) return;
  const size_t n = part.size() < limit ? part.size() : limit;
  for (size_t i = 0; i < n; ++i) out[i] = part[i];
  out[n] = '\0';
}

}  // namespace

void Split(const Limits& limits, const char* path, char* drive, char* dir, char* name,
           char* ext) {
  while (*path == ' ') ++path;
  size_t length = 0;
  while (length < limits.input && path[length] != '\0') ++length;
  const std::string_view text(path, length);

  const size_t start = DriveLength(text);
  const size_t last = LastComponentStart(text);
  const std::string_view component = Slice(text, last, text.size());
  std::string_view directory = Slice(text, start, last);
  std::string_view baseName;
  std::string_view extension;
  if (IsDotName(component)) {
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
  PutPart(drive, limits.drive, Slice(text, 0, start));
  PutPart(dir, limits.dir, directory);
  PutPart(name, limits.name, baseName);
  PutPart(ext, limits.ext, extension);
}

void Upper(char* text) {
  for (; *text != '\0'; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

}  // namespace orlix::pathsplit
