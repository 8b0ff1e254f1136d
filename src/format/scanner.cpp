#include "format/scanner.h"

namespace orlix {

namespace {

// A field's width is bounded by its area: any width beyond the area fills
// it to its end, so the digits are read with saturation at that bound.
constexpr size_t kWidthBound = profile::kWorkArea;

// What an escape stands for where it is not the character itself.
constexpr char kNewline[] = "\n";
constexpr char kTab[] = "\t";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that end a literal run, marked in a table of every byte
// value: one look-up a character.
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

TemplateElement Text(const char* text, size_t length) {
  TemplateElement element;
  element.kind = Element::kText;
  element.text = std::string_view(text, length);
  return element;
}

TemplateElement Mark(Element kind) {
  TemplateElement element;
  element.kind = kind;
  return element;
}

}  // namespace

TemplateElement TemplateScanner::Next() {
  if (betweenArguments_) return BetweenArguments();
  const size_t n = text_.size();
  if (pos_ >= n) return End();
  const char* const t = text_.data();
  const char c = t[pos_];
  if ((c == '!' || c == '#') && pos_ + 1 < n && t[pos_ + 1] == c) {
    pos_ += 2;
    return Text(t + pos_ - 2, 1);
  }
  switch (c) {
    case '!':
      return Call();
    case '#':
      return Field();
    case '\'':
      return Quote();
    case '\\':
      return Escape();
    default:
      return Run();
  }
}

// Up to a quote, which opens an argument, or a ")", which closes the list.
TemplateElement TemplateScanner::BetweenArguments() {
  const char* const t = text_.data();
  const size_t n = text_.size();
  for (size_t pos = pos_; pos < n; ++pos) {
    if (t[pos] == '\'') {
      pos_ = pos + 1;
      betweenArguments_ = false;
      return Mark(Element::kArgument);
    }
    if (t[pos] == ')') {
      pos_ = pos + 1;
      --openCalls_;
      betweenArguments_ = false;
      return Mark(Element::kCallEnd);
    }
  }
  return End();
}

// The name runs from after the "!" to the first "(", which is consumed; a
// text without one ends in the name.
TemplateElement TemplateScanner::Call() {
  const char* const t = text_.data();
  const size_t n = text_.size();
  const size_t start = pos_ + 1;
  size_t pos = start;
  while (pos < n && t[pos] != '(') ++pos;
  if (pos >= n) return End();
  pos_ = pos + 1;
  ++openCalls_;
  betweenArguments_ = true;
  TemplateElement element = Text(t + start, pos - start);
  element.kind = Element::kCall;
  return element;
}

// After the "#": an optional "-" (left-aligned), the digits of the width,
// and the letter, consumed whatever it is. A "0" first digit fills with
// zeros, and only the size, and only without "-".
TemplateElement TemplateScanner::Field() {
  const char* const t = text_.data();
  const size_t n = text_.size();
  size_t pos = pos_ + 1;
  TemplateElement element = Mark(Element::kField);
  FieldSpec& spec = element.field;
  if (pos < n && t[pos] == '-') {
    spec.leftAlign = true;
    ++pos;
  }
  const bool zeroFlag = !spec.leftAlign && pos < n && t[pos] == '0';
  while (pos < n && IsDigit(t[pos])) {
    if (spec.width < kWidthBound) spec.width = spec.width * 10 + static_cast<size_t>(t[pos] - '0');
    ++pos;
  }
  if (pos >= n) return End();
  spec.letter = t[pos];
  spec.fill = spec.letter == 's' && zeroFlag ? '0' : ' ';
  pos_ = pos + 1;
  return element;
}

// A quote in an argument closes it, and the character after it is consumed
// unlooked, as a separator; outside any call it ends the template, which
// then ends there for every later call too.
TemplateElement TemplateScanner::Quote() {
  ++pos_;
  if (openCalls_ == 0) {
    text_ = std::string_view(text_.data(), pos_);
    return Mark(Element::kEnd);
  }
  if (pos_ < text_.size()) ++pos_;
  betweenArguments_ = true;
  return Mark(Element::kArgumentEnd);
}

TemplateElement TemplateScanner::Escape() {
  if (pos_ + 1 >= text_.size()) return End();
  const char* const e = text_.data() + pos_ + 1;
  pos_ += 2;
  return Text(*e == 'n' ? kNewline : *e == 't' ? kTab : e, 1);
}

// Plain text up to the next special character, in one piece.
TemplateElement TemplateScanner::Run() {
  const char* const t = text_.data();
  const size_t n = text_.size();
  const size_t start = pos_;
  size_t pos = start;
  while (++pos < n && !IsSpecial(t[pos])) {
  }
  pos_ = pos;
  return Text(t + start, pos - start);
}

TemplateElement TemplateScanner::End() {
  pos_ = text_.size();
  return Mark(Element::kEnd);
}

// Reads on to the element of kind met with openCalls calls open, or to the
// end.
void TemplateScanner::SkipPast(Element kind, size_t openCalls) {
  for (;;) {
    const Element met = Next().kind;
    if (met == Element::kEnd || (met == kind && openCalls_ == openCalls)) return;
  }
}

void TemplateScanner::SkipCall() { SkipPast(Element::kCallEnd, openCalls_ - 1); }

void TemplateScanner::SkipArgument() { SkipPast(Element::kArgumentEnd, openCalls_); }

size_t SkipTemplate(std::string_view text) {
  TemplateScanner scan(text);
  while (scan.Next().kind != Element::kEnd) {
  }
  return scan.Position();
}

}  // namespace orlix
