// A field's text for the current entry, shared by the interpreter and the
// prepared template. Defined here, so that the prepared template's loop
// takes a field without a call: it runs once for every field of every
// entry listed.
#pragma once

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"
#include "platform/common/decimal.h"

namespace orlix {

namespace field_detail {

// The text a field letter stands for, value and then rest (the full path's
// name; empty for every other field); false for a letter the language does
// not define. The size's digits are built in digits.
inline bool FieldValue(char letter, char (&digits)[kDecimalDigits], std::string_view& value,
                       std::string_view& rest) {
  const EntryRecord& e = CurrentEntry;
  const EntryFolder& folder = *e.Folder;
  rest = {};
  switch (letter) {
    case 's': value = UnsignedDecimal(e.Status.st_size, digits); return true;
    case 'v': value = folder.Drive; return true;
    case 'd': value = folder.Dir; return true;
    case 'f': value = SplitName(e.Name).BaseName; return true;
    case 'e': value = SplitName(e.Name).Extension; return true;
    case 'F': value = e.Name; return true;
    case 'P':
      value = folder.DirPrefix;
      rest = e.Name;
      return true;
    case 'D': value = folder.DisplayDir; return true;
    case 'V': value = folder.DirPrefix; return true;
    case 'r': value = folder.RelPath; return true;
    default: return false;
  }
}

}  // namespace field_detail

// The value filled to the width, on the left (right-aligned) or on the
// right (left-aligned); a longer value is never cut by the width. Fill and
// value go straight to out and are cut at its end: out is a work area, so
// they are cut exactly where a field formatted apart in a work area of its
// own and then appended would be.
[[gnu::always_inline]] inline void AppendField(const FieldSpec& spec, WorkArea& out) {
  char digits[kDecimalDigits];
  std::string_view value;
  std::string_view rest;
  if (!field_detail::FieldValue(spec.letter, digits, value, rest)) return;
  // Every field but the full path is one part: written out apart, with no
  // second part to look at.
  if (rest.empty())
    out.AppendFilled(value, {}, spec.width, spec.fill, spec.leftAlign);
  else
    out.AppendFilled(value, rest, spec.width, spec.fill, spec.leftAlign);
}

}  // namespace orlix
