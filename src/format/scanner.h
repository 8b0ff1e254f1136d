// The one reader of the template language: only scanner.cpp knows its
// characters. The interpreter (expand.cpp) and the prepared template's
// reading (prepared.cpp) build on the elements that it hands out.
//
// Text is copied as it stands but for four characters. "\" escapes the
// next one ("\n" and "\t" stand for a line feed and a tab); "!!" and "##"
// stand for "!" and "#"; "#" starts a field ("-", the digits of a width,
// and a letter); "!" starts a call, whose name runs to the first "(", and
// whose argument list runs to a ")" met between arguments: there a quote
// opens an argument, and any other character is ignored; the character
// after each argument's closing quote is consumed unlooked. A quote ends the
// level it is met in: an argument, or the whole template. Arguments are
// templates in their own right, so calls nest; yet the count of open calls,
// and whether the scan stands between a call's arguments, are all the state
// there is, so a template of any depth is read in a frame of a few words.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "platform/services.h"

namespace orlix {

// A field specification: the letter, its width (saturated at the area's
// bound), its alignment, and the character it fills with.
struct FieldSpec {
  char letter = '\0';
  bool leftAlign = false;
  // '0' for a zero-filled size, else a blank, as the scanner sets it (zero
  // here, so that steps in static storage need no image of their own).
  char fill = '\0';
  size_t width = 0;
};

// The kinds of element, in the order a call hands them out: kCall, then for
// each argument kArgument, the argument's own elements and kArgumentEnd,
// then kCallEnd. A text that ends inside a call ends it, arguments and all,
// with kEnd; one that ends inside a name, a field or an escape gives no
// element for it.
enum class Element : uint8_t {
  kText,         // text: a literal run, or what an escape or a doubled "!" or "#" stands for
  kField,        // field: the field's specification
  kCall,         // text: the call's name, whatever it holds
  kArgument,     // an argument's opening quote
  kArgumentEnd,  // its closing quote, and the character after it
  kCallEnd,      // the ")" that closes the argument list
  kEnd,          // the text's end, or the quote that ends the outermost level; again after it
};

struct TemplateElement {
  Element kind = Element::kEnd;
  FieldSpec field;
  std::string_view text;  // the template's own characters, or a static text
};

class TemplateScanner {
 public:
  explicit TemplateScanner(std::string_view text) : text_(text) {}

  TemplateElement Next();

  // Reads on without handing anything out: past the call whose kCall came
  // last, or past the argument whose kArgument came last; or to the end.
  void SkipCall();
  void SkipArgument();

  // Where the scan stands: just after the last element; at the end, just
  // after the quote that ended the outermost level, else the text's length.
  size_t Position() const { return pos_; }

 private:
  TemplateElement BetweenArguments();
  TemplateElement Call();
  TemplateElement Field();
  TemplateElement Quote();
  TemplateElement Escape();
  TemplateElement Run();
  TemplateElement End();
  void SkipPast(Element kind, size_t openCalls);

  std::string_view text_;
  size_t pos_ = 0;
  size_t openCalls_ = 0;           // calls whose argument list is not closed yet
  bool betweenArguments_ = false;  // of the innermost open call
};

// The position at which ExpandTemplate(text) would stop, found without
// expanding anything and without work areas.
size_t SkipTemplate(std::string_view text);

}  // namespace orlix
