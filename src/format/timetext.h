// The memo of the last "ctime" text. Entries listed together often share
// their time, or at least its day, so the text of the last time is kept
// with the time it shows (the status's st_ctime): the same time again
// appends the kept text; a new time on the same local day, where the
// platform says that the day keeps one offset (rt::SteadyLocalDay), has
// only its clock written again over the kept text; any other time is
// formatted whole by rt::LocalTime and rt::StrFTime. The zone is fixed for a
// run, so one time always has one text. The platform's services know
// nothing of the memo.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"

namespace orlix {

// The most characters of fixed text that a kept time text takes in beside
// the time's own.
inline constexpr size_t kTimeTextBeside = 64;

// Where a format shows the clock, when it ends in it: from the first
// conversion that shows the hour, the minute or the second to the end of the
// format, nothing but plain text and the clock's conversions (%S %M %H %I
// %p, and %X as %H:%M:%S, each of a fixed width in the "C" locale, none of
// them twice), and before that only conversions of the date. A new clock on
// the same day then changes only these places of that last part of the text.
struct ClockPlan {
  // The clock's fields in the order of place: the second, the minute, the
  // hour, the hour on a 12-hour clock, and its half of the day.
  static constexpr size_t kFields = 5;
  bool ends = false;    // the format ends in its clock, as above
  uint16_t start = 0;   // where the clock's part begins in the format
  uint16_t length = 0;  // the characters of its text
  // One more than where each field's text begins in the clock's part; 0
  // where the format does not show the field.
  uint8_t place[kFields] = {};
};

// A "ctime" text and what it was made from: a format (a work area, as an
// argument's text is) and a time.
//
// The prepared template gives a kept time the fixed text that it appends
// just before and just after the call, before and after (together at most
// kTimeTextBeside characters), and text holds them around the time's text,
// to be appended in one piece: out cuts that where it would have cut the
// three in turn. The interpreter's time text has neither.
struct TimeText {
  bool set = false;  // text holds format's text of time, and clock is read from format
  Time time = 0;     // the time that text shows
  WorkArea format{kZeroFill};
  std::string_view before;
  std::string_view after;
  BoundedString<profile::kWorkArea + kTimeTextBeside> text{kZeroFill};
  ClockPlan clock;
  // The text shows a time of a day that keeps one offset, which began at
  // dayStart, with hour on its clock; the clock's part of the text begins at
  // clockAt.
  bool onSteadyDay = false;
  Time dayStart = 0;
  uint32_t hour = 0;
  uint16_t clockAt = 0;
};

// Makes memo's text for CurrentEntry's time and appends it to out.
void MakeTimeText(TimeText& memo, WorkArea& out);

// Appends to out the text of CurrentEntry's time in memo's format, made
// again only for another time than the last one memo made. The repeat, the
// usual case, is taken where it is called.
inline void AppendTimeText(TimeText& memo, WorkArea& out) {
  if (memo.set && memo.time == CurrentEntry.Status.st_ctime)
    out.AppendCut(memo.text.view());
  else
    MakeTimeText(memo, out);
}

// "ctime" as the interpreter applies it: CurrentEntry's time by format,
// through the interpreter's own memo.
void AppendCtime(std::string_view format, WorkArea& out);

}  // namespace orlix
