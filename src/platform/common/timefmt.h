// Time formatting (strftime) in the "C" locale, shared by both builds.
//
// Freestanding: the text goes into the caller's area and never past it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/common/timetypes.h"
#include "platform/common/zone.h"

namespace orlix::timefmt {

// The two forms of "%x": Dos "Sun Dec 5, 1994", Win32 "Sun Dec 05".
enum class XForm { Dos, Win32 };

// Formats t by format into out: at most max - 1 characters and a
// terminator, and the number of characters written is the result. The
// conversions are a A b B c d H I j m M p S U w W x X y Y Z and %%, with
// "%c" as "%a %b %d %X %Y", "%x" by the build's form and "%Z" from the zone
// (the daylight name when tm_isdst, else the standard name). A '%' followed
// by any other character gives "00" and consumes that character; a '%' that
// is the last character of the format gives itself, "%". When the full text
// would not fit, the result is its first max - 1 characters (a conversion
// that overflows is copied as far as it fits). max 0 writes nothing.
// Out-of-range fields never index past the name tables: such a day or
// month name is "?".
size_t Format(char* out, size_t max, const char* format, const Tm& t, XForm x,
              const zone::Zone& zone);

// A format read once, for a format that many times are given in: its plain
// runs and its conversions, in order, as positions in the format's text,
// and where each wrote its text the last time. A format of more steps than
// it holds is read again at each use.
struct Steps {
  static constexpr size_t kMost = 32;
  struct Step {
    uint16_t start;   // plain text: where it begins in the format
    uint8_t length;   // plain text: its characters
    char conversion;  // the character after a '%'; '\0' for plain text
    uint8_t at;       // where its text began in the last text
    uint8_t size;     // that text's characters
  };
  bool fits = false;
  size_t count = 0;
  Step step[kMost] = {};
  // For each field of the time, and for the zone's names, the steps that
  // show it: the bits of their places in step.
  static constexpr size_t kFields = 10;
  uint32_t showingField[kFields] = {};
  // The clock's steps, where every step that shows the hour, the minute or
  // the second is one of "%S", "%M", "%H", "%I" and "%p", or "%X" (as "%H",
  // "%M" and "%S" in one), none of the five twice, and no step names the
  // zone (as in most formats): for each of the five, in that order, one
  // more than its place in step, 0 where the format has none; and one more
  // than where its text begins in the last whole text. A new clock is then
  // written straight over those texts. clockSteps is false where the format
  // shows the clock in any other way.
  static constexpr size_t kClockSteps = 5;
  bool clockSteps = false;
  uint8_t clockStep[kClockSteps] = {};
  uint8_t clockAt[kClockSteps] = {};
  // The last text, when it was written whole: its time, limit, form and
  // length.
  bool made = false;
  Tm last{};
  size_t max = 0;
  XForm form = XForm::Dos;
  size_t length = 0;
  // The last text was made in the one before it, by writing conversions
  // again in place: it kept its length, and nothing after it was touched.
  bool inPlace = false;
  // The runtime's own mark of the local day that the last text shows, where
  // the runtime knows that day to keep one offset, so that a later time of
  // the same mark needs only its clock written again (Reclock). The runtime
  // sets it after a text; Prepare and Format clear it. 0 for none.
  uint32_t day = 0;
};

// Reads format into steps; the next Format by them writes its whole text.
void Prepare(const char* format, Steps& steps);

// Format's text for the format that steps were prepared from. out holds
// the text that the last Format by these steps wrote, where there was one:
// only the conversions that show a field which t changes are written again
// in it, when each text keeps its length.
size_t Format(char* out, size_t max, const char* format, Steps& steps, const Tm& t, XForm x,
              const zone::Zone& zone);

// Writes again, in the last text that steps hold, the conversions that show
// the clock, for the last time with hour, minute and second (0-23, 0-59,
// 0-59) in place of its own: a time of the same day and offset, which a
// runtime that knows its local days can tell. False, with out as it was,
// where the steps hold no whole text by this limit and form or show the
// clock otherwise than by its own steps (Steps::clockSteps); the text is
// then to be formatted by Format.
bool Reclock(char* out, size_t max, Steps& steps, XForm x, int hour, int minute, int second);

}  // namespace orlix::timefmt
