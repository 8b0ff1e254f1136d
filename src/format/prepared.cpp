#include "format/prepared.h"

#include <stdint.h>

#include "format/field.h"
#include "format/functions.h"
#include "format/steps.h"
#include "platform/services.h"

namespace orlix {

namespace {

// Enough for any ordinary template (the built-in one takes 11); a longer
// list is interpreted instead.
constexpr size_t kMostOps = 128;

// The "ctime" calls whose format the template fixes (an argument of text
// alone) that keep a time text of their own, so that an entry of the same
// time as the one before costs no more than the copy of the text.
constexpr size_t kKeptTimes = 2;

struct Prepared {
  const char* text = nullptr;  // the text the steps were made from
  size_t size = 0;
  bool made = false;
  bool fits = false;
  size_t used = 0;
  bool calls = false;  // a kCall among the steps, which needs argument areas
  Op ops[kMostOps];
  size_t timesUsed = 0;
  TimeText times[kKeptTimes];
};
constinit Prepared gPrepared{};

// Adds a step; false, with the list marked as not fitting, when it is full.
bool Add(const Op& op) {
  Prepared& p = gPrepared;
  if (p.used == kMostOps) p.fits = false;
  if (!p.fits) return false;
  p.ops[p.used++] = op;
  return true;
}

// A text longer than a step's count holds (a Windows command line can give
// one) makes the list not fit.
void AddText(const char* text, size_t length) {
  if (length > UINT16_MAX) {
    gPrepared.fits = false;
    return;
  }
  Op op;
  op.step = Step::kText;
  op.text = text;
  op.length = static_cast<uint16_t>(length);
  Add(op);
}

void ReadLevel(TemplateScanner& scan, int depth);

// Gives the "ctime" call at callAt a time text of its own, while there are
// slots, when its argument is text alone: the format is that text, cut at a
// work area's end as the argument's expansion is.
void KeepTime(size_t callAt) {
  Prepared& p = gPrepared;
  if (p.timesUsed == kKeptTimes) return;
  const Op* const first = &p.ops[callAt + 2];
  const Op* const end = first + p.ops[callAt + 1].span;
  for (const Op* op = first; op != end; ++op)
    if (op->step != Step::kText) return;
  TimeText& kept = p.times[p.timesUsed];
  kept.set = false;
  kept.before = {};
  kept.after = {};
  kept.format.clear();
  for (const Op* op = first; op != end; ++op)
    kept.format.AppendCut(std::string_view(op->text, op->length));
  p.ops[callAt].time = &kept;
  ++p.timesUsed;
  p.ops[callAt].step = Step::kTime;
}

// Makes the "ifdir" call at callAt a kBranch when neither argument holds a
// call.
void MakeBranch(size_t callAt) {
  Op* const call = &gPrepared.ops[callAt];
  Op* const first = call + 1;
  Op* const second = first + 1 + first->span;
  if (!first->flat || !second->flat) return;
  call->step = Step::kBranch;
  call->length = static_cast<uint16_t>(second + 1 - call);
  second->step = Step::kJump;
  second->length = static_cast<uint16_t>(1 + second->span);
}

// Adds the kArg step of the argument whose quote the scanner has just
// handed out, and then the argument's own steps.
void ReadArgument(TemplateScanner& scan, int depth) {
  const size_t argAt = gPrepared.used;
  Op arg;
  arg.step = Step::kArg;
  if (!Add(arg)) return;
  ReadLevel(scan, depth);
  if (!gPrepared.fits) return;
  Op& made = gPrepared.ops[argAt];
  made.span = static_cast<uint16_t>(gPrepared.used - argAt - 1);
  made.flat = true;
  for (size_t i = argAt + 1; i < gPrepared.used; ++i)
    made.flat = made.flat && gPrepared.ops[i].step != Step::kCall;
}

// Reads the call whose name the scanner has just handed out, as the
// interpreter reads it. A call at the nesting bound, or one that names no
// function, appends nothing and gets no step.
void ReadCall(TemplateScanner& scan, std::string_view name, int depth) {
  if (depth >= profile::kNestingBound) {
    scan.SkipCall();
    return;
  }
  const size_t callAt = gPrepared.used;
  Op call;
  call.step = Step::kCall;
  if (!Add(call)) return;
  size_t count = 0;
  while (gPrepared.fits && scan.Next().kind == Element::kArgument) {
    if (count < kArgumentAreas)
      ReadArgument(scan, depth + 1);
    else
      scan.SkipArgument();
    ++count;
  }
  const Function function = FindFunction(name, count);
  if (function == Function::kNone) {
    gPrepared.used = callAt;
  } else if (gPrepared.fits) {
    gPrepared.ops[callAt].function = function;
    gPrepared.ops[callAt].arguments = static_cast<uint8_t>(count);
    gPrepared.ops[callAt].span = static_cast<uint16_t>(gPrepared.used - callAt - 1);
    if (function == Function::kCtime) KeepTime(callAt);
    if (function == Function::kIfdir) MakeBranch(callAt);
  }
}

// A level's text steps next to a kept time are folded into its text, the
// one just before the call and the one just after it, so that a repeated
// time appends the three in one piece. Only steps of the same level fold,
// while they are the last steps made, so no span has been counted over them
// yet; a step that a branch's jump lands on may fold into the call that
// follows it, which then takes its place and is landed on instead.
constexpr size_t kNoStep = SIZE_MAX;

size_t Beside(const TimeText& kept) { return kept.before.size() + kept.after.size(); }

// Folds the text step at lastAt into the kept time that follows it at
// callAt, and returns where the call now starts.
size_t FoldBefore(size_t lastAt, size_t callAt) {
  Prepared& p = gPrepared;
  if (lastAt == kNoStep || lastAt + 1 != callAt || p.ops[lastAt].step != Step::kText) return callAt;
  TimeText& kept = *p.ops[callAt].time;
  const Op& text = p.ops[lastAt];
  if (Beside(kept) + text.length > kTimeTextBeside) return callAt;
  kept.before = std::string_view(text.text, text.length);
  for (size_t i = callAt; i < p.used; ++i) p.ops[i - 1] = p.ops[i];
  --p.used;
  return lastAt;
}

// Folds the text that would be the next step into the kept time at lastAt,
// when that call's steps are the last ones made.
bool FoldAfter(size_t lastAt, const char* text, size_t length) {
  Prepared& p = gPrepared;
  if (lastAt == kNoStep || p.ops[lastAt].step != Step::kTime) return false;
  if (lastAt + 1 + p.ops[lastAt].span != p.used) return false;
  TimeText& kept = *p.ops[lastAt].time;
  if (!kept.after.empty() || Beside(kept) + length > kTimeTextBeside) return false;
  kept.after = std::string_view(text, length);
  return true;
}

// Reads one level, adding its steps, up to its end: the quote that closes
// it, or the end of the text.
void ReadLevel(TemplateScanner& scan, int depth) {
  size_t lastAt = kNoStep;  // the step this level made last
  while (gPrepared.fits) {
    const TemplateElement element = scan.Next();
    if (element.kind == Element::kText) {
      if (FoldAfter(lastAt, element.text.data(), element.text.size())) continue;
      AddText(element.text.data(), element.text.size());
      lastAt = gPrepared.used - 1;
    } else if (element.kind == Element::kField) {
      Op op;
      op.step = Step::kField;
      op.field = element.field;
      if (Add(op)) lastAt = gPrepared.used - 1;
    } else if (element.kind == Element::kCall) {
      const size_t callAt = gPrepared.used;
      ReadCall(scan, element.text, depth);
      if (!gPrepared.fits || gPrepared.used == callAt) continue;
      lastAt = gPrepared.ops[callAt].step == Step::kTime ? FoldBefore(lastAt, callAt) : callAt;
    } else {
      return;
    }
  }
}

}  // namespace

void PrepareTemplate(std::string_view text) {
  Prepared& p = gPrepared;
  p.text = text.data();
  p.size = text.size();
  p.made = true;
  p.fits = true;
  p.used = 0;
  p.timesUsed = 0;
  TemplateScanner scan(text);
  ReadLevel(scan, 0);
  p.calls = false;
  for (size_t i = 0; i < p.used; ++i) p.calls = p.calls || p.ops[i].step == Step::kCall;
}

constinit WorkArea EntryLine{kZeroFill};

void ExpandPrepared(std::string_view text, WorkArea& out) {
  Prepared& p = gPrepared;
  if (!p.made || p.text != text.data() || p.size != text.size()) PrepareTemplate(text);
  if (!p.fits) {
    ExpandTemplate(text, out, 0);
    return;
  }
  out.clear();
  if (p.calls)
    RunLevel(p.ops, p.ops + p.used, out);
  else if (&out == &EntryLine)
    RunLineSteps(p.ops, p.ops + p.used);
  else
    RunSteps(p.ops, p.ops + p.used, out, nullptr);
}

}  // namespace orlix
