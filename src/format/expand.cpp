#include "format/expand.h"

#include "format/entry.h"
#include "format/field.h"
#include "format/functions.h"

namespace orlix {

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

// A field's value padded to its width. Kept out of the level's loop, so
// that the digits take stack only while a field is formatted, not in the
// frame of every nesting level.
[[gnu::noinline]] void ExpandField(const FieldSpec& spec, WorkArea& out) {
  AppendField(spec, out);
}

void ExpandLevel(TemplateScanner& scan, WorkArea& out, int depth);

// The call whose name the scanner has just handed out: each of its first
// four arguments expanded into the next argument area, a fifth or later one
// skipped (such a call matches no function), and the function of that name
// and count applied; any other call appends nothing. A call met at
// profile::kNestingBound or deeper is only read, so that the rest of the
// template goes on at the same place, and appends nothing: no template,
// however deep, exhausts the stack.
void CallFunction(TemplateScanner& scan, std::string_view name, WorkArea& out,
                  WorkArea (&args)[kArgumentAreas], int depth) {
  if (depth >= profile::kNestingBound) {
    scan.SkipCall();
    return;
  }
  size_t count = 0;
  while (scan.Next().kind == Element::kArgument) {
    if (count < kArgumentAreas)
      ExpandLevel(scan, args[count], depth + 1);
    else
      scan.SkipArgument();
    ++count;
  }
  ApplyFunction(FindFunction(name, count), args, out);
}

// Expands one level into out, up to its end: the quote that closes it, or
// the end of the text. The level's argument areas live in this frame and
// nowhere else.
void ExpandLevel(TemplateScanner& scan, WorkArea& out, int depth) {
  WorkArea args[kArgumentAreas];
  out.clear();
  for (;;) {
    const TemplateElement element = scan.Next();
    switch (element.kind) {
      case Element::kText:
        out.AppendCut(element.text);
        break;
      case Element::kField:
        ExpandField(element.field, out);
        break;
      case Element::kCall:
        CallFunction(scan, element.text, out, args, depth);
        break;
      default:
        return;
    }
  }
}

}  // namespace

size_t ExpandTemplate(std::string_view text, WorkArea& out, int depth) {
  TemplateScanner scan(text);
  ExpandLevel(scan, out, depth);
  return scan.Position();
}

}  // namespace orlix
