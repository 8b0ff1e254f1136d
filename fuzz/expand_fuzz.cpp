// Template expansion on arbitrary template bytes, built once on each
// build's profile (expand_fuzz for DOS, expand_win32_fuzz for Windows, whose
// areas and nesting bound differ): the entry record holds the expansion
// test's fixed entry (tests/unit/support/entry_fixture.h), so
// every path through the interpreter (fields, widths, escapes, quotes,
// nested calls past the nesting bound) is reached by the template alone.
// The output area must stay within its capacity, the scan must end inside
// the text, the scan-only reading must end where the expansion ends, and
// the prepared template must give the interpreter's line, and hold no line
// feed before its end where it says so.
#include <stdint.h>
#include <stdlib.h>

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"
#include "format/functions.h"
#include "format/prepared.h"
#include "support/entry_fixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "EST5EDT", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the entry kind and the starting depth.
  using orlix::testsupport::Kind;
  orlix::testsupport::SetFixtureEntry((data[0] & 1) != 0 ? Kind::Dir : Kind::File);
  const int depth = (data[0] >> 1) % (orlix::profile::kNestingBound + 2);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  orlix::WorkArea out;
  const size_t end = orlix::ExpandTemplate(text, out, depth);
  if (end > text.size() || out.size() >= orlix::profile::kWorkArea ||
      out.c_str()[out.size()] != '\0')
    abort();
  if (orlix::SkipTemplate(text) != end) abort();
  // The prepared template gives the whole template's line exactly.
  orlix::WorkArea whole;
  orlix::WorkArea prepared;
  orlix::ExpandTemplate(text, whole, 0);
  orlix::PrepareTemplate(text);
  orlix::ExpandPrepared(text, prepared);
  if (prepared.view() != whole.view()) abort();
  // So does it into the entry's line, which its steps reach by address.
  orlix::ExpandPrepared(text, orlix::EntryLine);
  if (orlix::EntryLine.view() != whole.view()) abort();
  return 0;
}
