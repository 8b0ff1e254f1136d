#include "format/expand.h"

#include <stdint.h>

#include "format/entry.h"
#include "format/functions.h"
#include "platform/common/decimal.h"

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

// Appends count fill characters, as far as the area has room, a piece at a
// time rather than a character at a time.
void AppendFill(WorkArea& area, char fill, size_t count) {
  static constexpr char kSpaces[] = "                ";
  static constexpr char kZeros[] = "0000000000000000";
  constexpr size_t kPiece = sizeof kSpaces - 1;
  const char* const piece = fill == '0' ? kZeros : kSpaces;
  while (count > 0 && area.room() > 0) {
    const size_t k = count < kPiece ? count : kPiece;
    area.AppendCut(std::string_view(piece, k));
    count -= k;
  }
}

// The field's formatted text: value filled to width, on the left (right-
// aligned) or on the right (left-aligned). A longer value is never cut by
// the width, only by the end of the area.
void PadField(WorkArea& area, std::string_view value, size_t width, bool leftAlign, char fill) {
  area.clear();
  const size_t gap = width > value.size() ? width - value.size() : 0;
  if (!leftAlign) AppendFill(area, fill, gap);
  area.AppendCut(value);
  if (leftAlign) AppendFill(area, ' ', gap);
}

// The text a field letter stands for; false for a letter the language does
// not define. The size's digits are built in digits.
bool FieldValue(char letter, char (&digits)[kDecimalDigits], std::string_view& value) {
  const EntryRecord& e = CurrentEntry;
  switch (letter) {
    case 's': value = UnsignedDecimal(e.Status.st_size, digits); return true;
    case 'v': value = e.Drive; return true;
    case 'd': value = e.Dir; return true;
    case 'f': value = e.BaseName.view(); return true;
    case 'e': value = e.Extension.view(); return true;
    case 'F': value = e.Name; return true;
    case 'P': value = e.FullPath.view(); return true;
    case 'D': value = e.DisplayDir; return true;
    case 'V': value = e.DirPrefix; return true;
    case 'r': value = e.RelPath; return true;
    default: return false;
  }
}

// A field specification from pos (just after the "#"): an optional "-"
// (left-aligned), the digits of the width, and the field letter, which is
// consumed whatever it is; the letter's value padded to the width is
// appended, and a letter the language does not define appends nothing. A
// "0" first digit fills with zeros, and only the size, and only without
// "-". Returns the position after the letter, or the end of text when the
// text ends before one. Kept out of ExpandTemplate, so that the digits and
// the padding take stack only while a field is formatted, not in the frame
// of every nesting level.
[[gnu::noinline]] size_t ExpandField(std::string_view text, size_t pos, WorkArea& out,
                                     WorkArea& field) {
  FieldSpec spec;
  pos = ReadField(text, pos, spec);
  if (spec.letter != '\0') AppendField(spec, out, field);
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
  spec.zeroFill = spec.letter == 's' && zeroFlag;
  return pos;
}

void AppendField(const FieldSpec& spec, WorkArea& out, WorkArea& field) {
  char digits[kDecimalDigits];
  std::string_view value;
  if (!FieldValue(spec.letter, digits, value)) return;
  PadField(field, value, spec.width, spec.leftAlign, spec.zeroFill ? '0' : ' ');
  out.AppendCut(field.view());
}

// The scanning loop. Four characters are special: "!" (a call, or "!!"),
// "#" (a field, or "##"), the single quote (ends this level) and the
// backslash (escapes the next character; "n" and "t" give a newline and a
// tab). Every other character is copied. The six work areas of the level
// live in this frame and nowhere else: the field's text, the called
// function's name (which then holds the time text of "ctime") and four
// arguments.
size_t ExpandTemplate(std::string_view text, WorkArea& out, int depth) {
  WorkArea field;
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
        pos = ExpandField(text, pos + 1, out, field);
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
