// Time formatting (strftime) in the "C" locale, shared by both builds.
//
// Freestanding: the text goes into the caller's area and never past it.
#pragma once

#include <stddef.h>

#include "platform/common/timetypes.h"
#include "platform/common/zone.h"

namespace orlix::timefmt {

// An hour of the day, 0-23, on a 12-hour clock, with no division.
constexpr int Hour12OfDay(int hour) { return hour == 0 ? 12 : hour > 12 ? hour - 12 : hour; }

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

}  // namespace orlix::timefmt
