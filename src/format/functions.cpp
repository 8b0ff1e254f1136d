#include "format/functions.h"

#include "format/entry.h"

namespace orlix {

namespace {

// The name of a call runs from pos to the first "(" or the end of text,
// whatever it holds; returns the position after the "(", or the end.
size_t SkipName(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] != '(') ++pos;
  return pos < text.size() ? pos + 1 : text.size();
}

// A field specification after its "#": "-", digits, and the letter.
size_t SkipField(std::string_view text, size_t pos) {
  const size_t n = text.size();
  if (pos < n && text[pos] == '-') ++pos;
  while (pos < n && text[pos] >= '0' && text[pos] <= '9') ++pos;
  return pos < n ? pos + 1 : n;
}

// The scan-only reading of template text, with exactly the positions that
// ExpandTemplate and CallFunction give, but with no work areas and no
// recursion: the text alternates between template text and the argument
// lists of calls, so the count of open calls is the whole state, and a
// template of any depth is skipped in a frame of a few words.
//
// With openCalls 0 the scan starts in template text and ends just after
// the first quote met outside any call; with openCalls 1 it starts in the
// argument list of a call whose name is already read and ends just after
// the ")" that closes it. Either way it ends at the end of text at the
// latest.
size_t SkipScan(std::string_view text, size_t pos, size_t openCalls) {
  const size_t n = text.size();
  const bool endAfterCall = openCalls > 0;
  bool inArgumentText = openCalls == 0;
  while (pos < n) {
    const char c = text[pos];
    if (!inArgumentText) {
      // Between the arguments of the innermost call.
      ++pos;
      if (c == '\'') {
        inArgumentText = true;
      } else if (c == ')') {
        // The call is closed: back in the text that held it.
        if (--openCalls == 0 && endAfterCall) return pos;
        inArgumentText = true;
      }
      continue;
    }
    if (c == '!') {
      if (pos + 1 < n && text[pos + 1] == '!') {
        pos += 2;
      } else {
        pos = SkipName(text, pos + 1);
        ++openCalls;
        inArgumentText = false;
      }
    } else if (c == '#') {
      pos = (pos + 1 < n && text[pos + 1] == '#') ? pos + 2 : SkipField(text, pos + 1);
    } else if (c == '\'') {
      ++pos;
      if (openCalls == 0) return pos;
      // The character after a closing quote is consumed unlooked.
      if (pos < n) ++pos;
      inArgumentText = false;
    } else if (c == '\\') {
      if (pos + 1 >= n) return n;
      pos += 2;
    } else {
      ++pos;
    }
  }
  return n;
}

}  // namespace

[[gnu::noinline]] void ApplyFunction(Function function, WorkArea (&args)[kArgumentAreas],
                                     WorkArea& out) {
  switch (function) {
    case Function::kCtime:
      AppendCtime(args[0].view(), out);
      break;
    case Function::kIfdir:
      out.AppendCut(args[IfdirChoice()].view());
      break;
    case Function::kIfeq:
      out.AppendCut(args[IfeqChoice(args[0].view(), args[1].view())].view());
      break;
    case Function::kNone:
      break;
  }
}

size_t SkipTemplate(std::string_view text) { return SkipScan(text, 0, 0); }

size_t SkipCall(std::string_view text, size_t pos) {
  return SkipScan(text, SkipName(text, pos), 1);
}

Function FindFunction(std::string_view name, size_t count) {
  if (name == "ctime" && count == 1) return Function::kCtime;
  if (name == "ifdir" && count == 2) return Function::kIfdir;
  if (name == "ifeq" && count == 4) return Function::kIfeq;
  return Function::kNone;
}

// The call syntax: the name up to the first "(" (which is consumed), then
// the argument list as ReadArguments reads it, each of the first four
// arguments expanded into the next argument area.
//
// Nesting is bounded by profile::kNestingBound so that no template, however
// deep, exhausts the stack: a call met at that depth or deeper keeps the
// same positions (the rest of the template goes on at the same place) but
// is only scanned, and appends nothing. A fifth or later argument is
// scanned the same way, unstored; such a call matches no function.
size_t CallFunction(std::string_view text, size_t pos, WorkArea& out, WorkArea& name,
                    WorkArea (&args)[kArgumentAreas], int depth) {
  const size_t n = text.size();
  if (depth >= profile::kNestingBound) return SkipCall(text, pos);

  name.clear();
  const size_t nameStart = pos;
  while (pos < n && text[pos] != '(') ++pos;
  name.AppendCut(std::string_view(text.data() + nameStart, pos - nameStart));
  if (pos >= n) return n;  // the text ended inside the name
  ++pos;

  size_t count = 0;
  pos = ReadArguments(text, pos, count, [&](size_t index, std::string_view rest) {
    return index < kArgumentAreas ? ExpandTemplate(rest, args[index], depth + 1)
                                  : SkipTemplate(rest);
  });
  ApplyFunction(FindFunction(name.view(), count), args, out);
  return pos;
}

}  // namespace orlix
