#include "format/prepared.h"

#include <stdint.h>

#include "format/field.h"
#include "format/functions.h"
#include "platform/services.h"

namespace orlix {

namespace {

// A step of the prepared template, at one nesting level:
//  - kText appends characters of the template (a literal run, or the
//    character an escape or a doubled "!" or "#" stands for);
//  - kField appends a field;
//  - kCall applies a function to the arguments that follow it, span steps
//    in all: for each, a kArg step and then its own steps, span of them. A
//    call that names no function appends nothing, whatever its arguments
//    hold, and has no step.
//  - kTime is a "ctime" call with a kept time text of its own, laid out as
//    a kCall is; its format was expanded when the steps were made.
//  - kBranch is an "ifdir" whose arguments hold no call, laid out as a
//    kCall is: for a directory the steps go on after its first kArg step,
//    else length steps on, at the second argument's own steps; in place of
//    the second kArg step, kJump goes on length steps further on, after
//    the call. The chosen argument is appended in the same loop, straight
//    into the level's text, with no call.
enum class Step : uint8_t { kText, kField, kCall, kArg, kTime, kBranch, kJump };

struct Op {
  Step step = Step::kText;
  Function function = Function::kNone;  // kCall
  bool flat = false;                    // kArg: no call among its steps
  uint8_t arguments = 0;                // kCall: how many kArg steps follow
  uint16_t length = 0;                  // kText: characters; kBranch, kJump: steps on
  uint16_t span = 0;                    // kCall, kTime, kBranch, kArg: the steps that follow
  const char* text = nullptr;           // kText: the characters
  TimeText* time = nullptr;             // kTime: its kept time text
  FieldSpec field;                      // kField
};

// Enough for any ordinary template (the built-in one takes 11); a longer
// list is interpreted instead.
constexpr size_t kMostOps = 128;

// What an escape stands for where it is not the character itself.
constexpr char kNewline[] = "\n";
constexpr char kTab[] = "\t";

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

size_t ReadLevel(std::string_view text, int depth);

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

// Reads a call from pos (just after its "!") by CallFunction's rules and
// returns where CallFunction would stop. A call at the nesting bound, or one
// whose name the text ends in, appends nothing and gets no step.
size_t ReadCall(std::string_view text, size_t pos, int depth) {
  const size_t n = text.size();
  if (depth >= profile::kNestingBound) return SkipCall(text, pos);
  const size_t nameStart = pos;
  while (pos < n && text[pos] != '(') ++pos;
  if (pos >= n) return n;
  // The name as its work area holds it: cut at the area's end.
  const size_t nameLength = pos - nameStart < profile::kWorkArea - 1 ? pos - nameStart
                                                                     : profile::kWorkArea - 1;
  const std::string_view name(text.data() + nameStart, nameLength);
  ++pos;
  const size_t callAt = gPrepared.used;
  Op call;
  call.step = Step::kCall;
  if (!Add(call)) return n;

  size_t count = 0;
  pos = ReadArguments(text, pos, count, [&](size_t index, std::string_view rest) -> size_t {
    if (index >= static_cast<size_t>(kArgumentAreas)) return SkipTemplate(rest);
    const size_t argAt = gPrepared.used;
    Op arg;
    arg.step = Step::kArg;
    if (!Add(arg)) return rest.size();
    const size_t end = ReadLevel(rest, depth + 1);
    if (gPrepared.fits) {
      Op& made = gPrepared.ops[argAt];
      made.span = static_cast<uint16_t>(gPrepared.used - argAt - 1);
      made.flat = true;
      for (size_t i = argAt + 1; i < gPrepared.used; ++i)
        made.flat = made.flat && gPrepared.ops[i].step != Step::kCall;
    }
    return end;
  });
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
  return pos;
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

// Reads one level of text by ExpandTemplate's rules, adding its steps, and
// returns where ExpandTemplate would stop.
size_t ReadLevel(std::string_view text, int depth) {
  const size_t n = text.size();
  size_t pos = 0;
  size_t lastAt = kNoStep;  // the step this level made last
  const auto addText = [&](const char* chars, size_t length) {
    if (FoldAfter(lastAt, chars, length)) return;
    AddText(chars, length);
    lastAt = gPrepared.used - 1;
  };
  while (pos < n && gPrepared.fits) {
    const char c = text[pos];
    if (c == '!' || c == '#') {
      if (pos + 1 < n && text[pos + 1] == c) {
        addText(text.data() + pos, 1);
        pos += 2;
      } else if (c == '!') {
        const size_t callAt = gPrepared.used;
        pos = ReadCall(text, pos + 1, depth);
        if (!gPrepared.fits || gPrepared.used == callAt) continue;
        lastAt = gPrepared.ops[callAt].step == Step::kTime ? FoldBefore(lastAt, callAt) : callAt;
      } else {
        Op op;
        op.step = Step::kField;
        pos = ReadField(text, pos + 1, op.field);
        if (op.field.letter != '\0' && Add(op)) lastAt = gPrepared.used - 1;
      }
    } else if (c == '\'') {
      return pos + 1;
    } else if (c == '\\') {
      if (pos + 1 >= n) return n;
      const char e = text[pos + 1];
      addText(e == 'n' ? kNewline : e == 't' ? kTab : text.data() + pos + 1, 1);
      pos += 2;
    } else {
      const size_t start = pos;
      while (++pos < n && !IsTemplateSpecial(text[pos])) {
      }
      addText(text.data() + start, pos - start);
    }
  }
  return n;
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
  ReadLevel(text, 0);
  p.calls = false;
  for (size_t i = 0; i < p.used; ++i) p.calls = p.calls || p.ops[i].step == Step::kCall;
}

namespace {

void RunSteps(const Op* from, const Op* to, WorkArea& out, WorkArea (*args)[kArgumentAreas]);

// Appends the steps [from, to) to out with argument areas of their own, as
// a level of the interpreter has them. Kept out of line, so that the areas
// are on the stack only for a level that has calls.
[[gnu::noinline]] void RunLevel(const Op* from, const Op* to, WorkArea& out) {
  WorkArea args[kArgumentAreas];
  RunSteps(from, to, out, &args);
}

// Appends the argument whose kArg step is arg to out. One without calls of
// its own needs no areas; one with calls is a level of its own.
void AppendArgument(const Op* arg, WorkArea& out, WorkArea (&args)[kArgumentAreas]) {
  const Op* const first = arg + 1;
  if (arg->flat)
    RunSteps(first, first + arg->span, out, &args);
  else
    RunLevel(first, first + arg->span, out);
}

// The argument whose kArg step is arg, expanded into area.
void ExpandArgument(const Op* arg, WorkArea& area, WorkArea (&args)[kArgumentAreas]) {
  area.clear();
  AppendArgument(arg, area, args);
}

// The argument after the one whose kArg step is arg.
const Op* Following(const Op* arg) { return arg + 1 + arg->span; }

// Applies call, whose arguments' steps start at op, and returns the step
// after them. The interpreter expands every argument into its area and
// appends the one that "ifdir" or "ifeq" gives; here only the arguments
// that decide are expanded, and the one given is taken straight into out.
// That is the same text: arguments touch nothing but their areas (the
// "ctime" memo is a cache), and out is a work area, so what it cuts is what
// an argument's area would have cut first.
const Op* RunCall(const Op& call, const Op* op, WorkArea& out, WorkArea (&args)[kArgumentAreas]) {
  const Op* const next = op + call.span;
  switch (call.function) {
    case Function::kIfdir:
      AppendArgument(IfdirChoice() == 0 ? op : Following(op), out, args);
      break;
    case Function::kIfeq: {
      const Op* const second = Following(op);
      ExpandArgument(op, args[0], args);
      ExpandArgument(second, args[1], args);
      const Op* const third = Following(second);
      AppendArgument(IfeqChoice(args[0].view(), args[1].view()) == 2 ? third : Following(third),
                     out, args);
      break;
    }
    default:
      for (size_t i = 0; i < call.arguments; ++i, op = Following(op))
        ExpandArgument(op, args[i], args);
      ApplyFunction(call.function, args, out);
      break;
  }
  return next;
}

// Appends the steps [from, to) to out; args are the argument areas of the
// level that holds them, or null for steps without a call. Written out both
// for an area given by a pointer and for the entry's line, by its address.
[[gnu::always_inline]] inline void RunStepsInto(const Op* from, const Op* to, WorkArea& out,
                                                WorkArea (*args)[kArgumentAreas]) {
  const Op* op = from;
  while (op != to) {
    const Op& step = *op++;
    switch (step.step) {
      case Step::kText:
        out.AppendCut(std::string_view(step.text, step.length));
        break;
      case Step::kField:
        AppendField(step.field, out);
        break;
      case Step::kTime:
        AppendTimeText(*step.time, out);
        op += step.span;
        break;
      case Step::kBranch:
        op = IfdirChoice() == 0 ? op + 1 : &step + step.length;
        break;
      case Step::kJump:
        op = &step + step.length;
        break;
      default:
        op = RunCall(step, op, out, *args);
        break;
    }
  }
}

void RunSteps(const Op* from, const Op* to, WorkArea& out, WorkArea (*args)[kArgumentAreas]) {
  RunStepsInto(from, to, out, args);
}

// The steps of a template without calls, into the entry's line: the line
// known by its address is reached with no pointer, which the DOS build's
// emulator takes for much less.
[[gnu::noinline]] void RunLineSteps(const Op* from, const Op* to) {
  RunStepsInto(from, to, EntryLine, nullptr);
}

}  // namespace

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
