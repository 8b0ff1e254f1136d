#include "format/functions.h"

#include "format/entry.h"

namespace orlix {

namespace {

static_assert(profile::kWorkArea >= 256, "ctime formats into a work area with a limit of 256");

// "ctime" formats with this output limit: at most 255 characters.
constexpr size_t kTimeLimit = 256;

// The text of the interpreter's last "ctime".
constinit TimeText gTimeText{};

// The time's text is written after before, which stays in place from one
// time to the next, as the steps want their last text to; after follows
// wherever the time's text ends.
[[gnu::noinline]] void MakeWholeTimeText(TimeText& memo, WorkArea& out) {
  static_assert(decltype(memo.text)::kCapacity >= kTimeTextBeside + kTimeLimit);
  const rt::FileStatus& status = CurrentEntry.Status;
  char* const area = memo.text.buffer();
  const size_t before = memo.before.size();
  if (!memo.set) {
    timefmt::Prepare(memo.format.c_str(), memo.steps);
    if (before != 0) __builtin_memcpy(area, memo.before.data(), before);
  }
  size_t made = rt::StrFTime(area + before, kTimeLimit, memo.format.c_str(), memo.steps, status);
  if (made > kTimeLimit - 1) made = kTimeLimit - 1;
  // A text written again in place left after where it was.
  if (!memo.steps.inPlace) {
    if (!memo.after.empty())
      __builtin_memcpy(area + before + made, memo.after.data(), memo.after.size());
    memo.text.Resync(before + made + memo.after.size());
  }
  memo.time = status.st_ctime;
  memo.stamp = status.st_stamp;
  memo.set = true;
  out.AppendCut(memo.text.view());
}

}  // namespace

// Kept out of line, so that the repeat, where it is called, stays small. A
// new clock of the last text's day, the usual new time, is written over the
// last one where it stands, with nothing around it to move.
[[gnu::noinline]] void MakeTimeText(TimeText& memo, WorkArea& out) {
  const rt::FileStatus& status = CurrentEntry.Status;
  if (memo.set && rt::ReclockTime(memo.text.buffer() + memo.before.size(), kTimeLimit,
                                  memo.steps, status)) {
    memo.time = status.st_ctime;
    memo.stamp = status.st_stamp;
    out.AppendCut(memo.text.view());
    return;
  }
  MakeWholeTimeText(memo, out);
}

[[gnu::noinline]] void ApplyFunction(Function function, WorkArea (&args)[kArgumentAreas],
                                     WorkArea& out) {
  switch (function) {
    case Function::kCtime: {
      TimeText& memo = gTimeText;
      if (memo.format.view() != args[0].view()) {
        memo.format.Assign(args[0].view());
        memo.set = false;
      }
      AppendTimeText(memo, out);
      break;
    }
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

Function FindFunction(std::string_view name, size_t count) {
  if (name == "ctime" && count == 1) return Function::kCtime;
  if (name == "ifdir" && count == 2) return Function::kIfdir;
  if (name == "ifeq" && count == 4) return Function::kIfeq;
  return Function::kNone;
}

}  // namespace orlix
