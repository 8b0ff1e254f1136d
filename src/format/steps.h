// The steps of the prepared template: the reading of the template
// (prepared.cpp) makes them once, and the run (steps.cpp) takes them for
// each entry.
#pragma once

#include <stdint.h>

#include "format/expand.h"
#include "format/functions.h"

namespace orlix {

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

// Appends the steps [from, to) to out with argument areas of their own.
void RunLevel(const Op* from, const Op* to, WorkArea& out);

// Appends the steps [from, to) to out; args are the argument areas of the
// level that holds them, or null for steps without a call.
void RunSteps(const Op* from, const Op* to, WorkArea& out, WorkArea (*args)[kArgumentAreas]);

// Appends the steps [from, to) of a template without calls to the entry's
// line.
void RunLineSteps(const Op* from, const Op* to);

}  // namespace orlix
