// The prepared template's run: its steps taken for CurrentEntry, level by
// level, as the interpreter would expand the text they were made from.
#include "format/steps.h"

#include "format/field.h"
#include "format/functions.h"
#include "format/prepared.h"

namespace orlix {

namespace {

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

}  // namespace

// Appends the steps [from, to) to out with argument areas of their own, as
// a level of the interpreter has them. Kept out of line, so that the areas
// are on the stack only for a level that has calls.
[[gnu::noinline]] void RunLevel(const Op* from, const Op* to, WorkArea& out) {
  WorkArea args[kArgumentAreas];
  RunSteps(from, to, out, &args);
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

}  // namespace orlix
