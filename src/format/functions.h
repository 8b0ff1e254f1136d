// The template's functions: which one a call applies, and what it appends.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "format/entry.h"
#include "format/expand.h"

namespace orlix {

// The argument areas of one template level.
inline constexpr int kArgumentAreas = 4;

// The functions of the language; kNone for a call of any other name, or
// of one of theirs with another count of arguments, which appends nothing.
enum class Function : uint8_t { kNone, kCtime, kIfdir, kIfeq };

// The function that a call of name with count arguments applies.
Function FindFunction(std::string_view name, size_t count);

// The argument that "ifdir" gives for CurrentEntry: the first for a
// directory, else the second.
inline size_t IfdirChoice() { return rt::IsDirectory(CurrentEntry.Status) ? 0 : 1; }

// The argument that "ifeq" gives: the third when the first two texts are
// equal, else the fourth.
inline size_t IfeqChoice(std::string_view first, std::string_view second) {
  return first == second ? 2 : 3;
}

// The most characters of fixed text that a kept time text takes in beside
// the time's own.
inline constexpr size_t kTimeTextBeside = 64;

// A "ctime" text and what it was made from: a format (a work area, as an
// argument's text is) and a time. Entries listed together often share their
// time, and the text depends on nothing else (the zone is fixed for the
// run), so a repeat is copied.
//
// The prepared template gives a kept time the fixed text that it appends
// just before and just after the call, before and after (together at most
// kTimeTextBeside characters), and text holds them around the time's text,
// to be appended in one piece: out cuts that where it would have cut the
// three in turn. The interpreter's time text has neither.
struct TimeText {
  bool set = false;  // text holds format's text of time, and steps are read from format
  Time time = 0;       // the time, where stamp is 0
  uint32_t stamp = 0;  // the status's stamp of the time (rt::FileStatus::st_stamp)
  WorkArea format{kZeroFill};
  timefmt::Steps steps{};
  std::string_view before;
  std::string_view after;
  BoundedString<profile::kWorkArea + kTimeTextBeside> text{kZeroFill};
};

// Makes memo's text for CurrentEntry's time and appends it to out.
void MakeTimeText(TimeText& memo, WorkArea& out);

// Appends to out the text of CurrentEntry's time in memo's format, made
// again only for another time than the last one memo made. The repeat, the
// usual case, is taken where it is called.
inline void AppendTimeText(TimeText& memo, WorkArea& out) {
  const rt::FileStatus& status = CurrentEntry.Status;
  if (memo.set && memo.stamp == status.st_stamp &&
      (status.st_stamp != 0 || memo.time == status.st_ctime))
    out.AppendCut(memo.text.view());
  else
    MakeTimeText(memo, out);
}

// Appends to out what the function gives for CurrentEntry, from the texts
// of its arguments in args.
void ApplyFunction(Function function, WorkArea (&args)[kArgumentAreas], WorkArea& out);

}  // namespace orlix
