#include "format/expand.h"

#include <stdint.h>

#include "format/entry.h"
#include "format/field.h"
#include "format/functions.h"

namespace orlix {

namespace {

// A field's width is bounded by its area: any width beyond the area fills
// it to its end, so the digits are read with saturation at that bound.
constexpr size_t kWidthBound = profile::kWorkArea;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that ExpandTemplate treats other than by copying them,
// marked in a table of every byte value: one look-up a character.
struct SpecialTable {
  bool marked[256];
};
constexpr SpecialTable MakeSpecialTable() {
  SpecialTable t{};
  t.marked[static_cast<unsigned char>('!')] = true;
  t.marked[static_cast<unsigned char>('#')] = true;
  t.marked[static_cast<unsigned char>('\'')] = true;
  t.marked[static_cast<unsigned char>('\\')] = true;
  return t;
}
constexpr SpecialTable kSpecial = MakeSpecialTable();
bool IsSpecial(char c) { return kSpecial.marked[static_cast<unsigned char>(c)]; }

}  // namespace

NameParts SplitName(std::string_view name) {
  size_t first = 0;  // 0: no such dot
  size_t last = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] != '.') continue;
    if (first == 0) first = i;
    last = i;
  }
  const auto cut = [](std::string_view part, size_t capacity) {
    return part.size() < capacity ? part : std::string_view(part.data(), capacity - 1);
  };
  if (first == 0) return {cut(name, profile::kBaseName), {}};
  return {cut(std::string_view(name.data(), first), profile::kBaseName),
          cut(std::string_view(name.data() + last, name.size() - last), profile::kExtension)};
}

namespace {

// A field specification from pos (just after the "#"): an optional "-"
// (left-aligned), the digits of the width, and the field letter, which is
// consumed whatever it is; the letter's value padded to the width is
// appended, and a letter the language does not define appends nothing. A
// "0" first digit fills with zeros, and only the size, and only without
// "-". Returns the position after the letter, or the end of text when the
// text ends before one. Kept out of ExpandTemplate, so that the digits take
// stack only while a field is formatted, not in the frame of every nesting
// level.
[[gnu::noinline]] size_t ExpandField(std::string_view text, size_t pos, WorkArea& out) {
  FieldSpec spec;
  pos = ReadField(text, pos, spec);
  if (spec.letter != '\0') AppendField(spec, out);
  return pos;
}

}  // namespace

bool IsTemplateSpecial(char c) { return IsSpecial(c); }

size_t ReadField(std::string_view text, size_t pos, FieldSpec& spec) {
  const size_t n = text.size();
  spec = FieldSpec();
  if (pos < n && text[pos] == '-') {
    spec.leftAlign = true;
    ++pos;
  }
  const bool zeroFlag = !spec.leftAlign && pos < n && text[pos] == '0';
  while (pos < n && IsDigit(text[pos])) {
    if (spec.width < kWidthBound) spec.width = spec.width * 10 + static_cast<size_t>(text[pos] - '0');
    ++pos;
  }
  if (pos >= n) return n;
  spec.letter = text[pos++];
  spec.fill = spec.letter == 's' && zeroFlag ? '0' : ' ';
  return pos;
}

// The scanning loop. Four characters are special: "!" (a call, or "!!"),
// "#" (a field, or "##"), the single quote (ends this level) and the
// backslash (escapes the next character; "n" and "t" give a newline and a
// tab). Every other character is copied. The five work areas of the level
// live in this frame and nowhere else: the called function's name and four
// arguments.
size_t ExpandTemplate(std::string_view text, WorkArea& out, int depth) {
  WorkArea name;
  WorkArea args[kArgumentAreas];
  const size_t n = text.size();
  size_t pos = 0;
  out.clear();
  while (pos < n) {
    const char c = text[pos];
    if (c == '!') {
      if (pos + 1 < n && text[pos + 1] == '!') {
        out.AppendCut('!');
        pos += 2;
      } else {
        pos = CallFunction(text, pos + 1, out, name, args, depth);
      }
    } else if (c == '#') {
      if (pos + 1 < n && text[pos + 1] == '#') {
        out.AppendCut('#');
        pos += 2;
      } else {
        pos = ExpandField(text, pos + 1, out);
      }
    } else if (c == '\'') {
      return pos + 1;
    } else if (c == '\\') {
      if (pos + 1 >= n) return n;
      const char e = text[pos + 1];
      out.AppendCut(e == 'n' ? '\n' : e == 't' ? '\t' : e);
      pos += 2;
    } else {
      // Plain text up to the next special character, in one piece.
      const size_t start = pos;
      while (++pos < n && !IsSpecial(text[pos])) {
      }
      out.AppendCut(std::string_view(text.data() + start, pos - start));
    }
  }
  return n;
}

}  // namespace orlix
