// What a template reads: the scanner's elements, looked at once. Nothing is
// expanded; the scanner alone knows where a field, a call and its
// arguments lie, and where the text that an expansion reaches ends.
#include "format/reads.h"

#include "format/functions.h"
#include "format/scanner.h"

namespace orlix {

rt::StatusPart StatusReadsOf(std::string_view text) {
  rt::StatusPart reads = rt::StatusPart::kNone;
  TemplateScanner scan(text);
  for (TemplateElement e = scan.Next(); e.kind != Element::kEnd; e = scan.Next()) {
    if (e.kind == Element::kField && e.field.letter == 's') {
      reads = reads | rt::StatusPart::kSize;
    } else if (e.kind == Element::kCall) {
      const Function function = FunctionNamed(e.text);
      if (function == Function::kCtime) reads = reads | rt::StatusPart::kTime;
      if (function == Function::kIfdir) reads = reads | rt::StatusPart::kDirectory;
    }
  }
  return reads;
}

}  // namespace orlix
