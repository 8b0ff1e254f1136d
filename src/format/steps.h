// The steps of the prepared template: the reading of the template
// (prepared.cpp) makes them once, and the run (steps.cpp) takes them for
// each entry.
#pragma once

#include <stdint.h>

#include "format/expand.h"
#include "format/functions.h"

namespace orlix {

// The steps of one nesting level. A call's arguments follow it, each a kArg
// step and then its own steps; a call that names no function has no step.
enum class Step : uint8_t {
  kText,    // characters of the template, escapes already read
  kField,   // a field of the entry
  kCall,    // a function applied to the arguments that follow
  kArg,     // the start of an argument
  kTime,    // a "ctime" of a fixed format, with a kept text of its own
  kBranch,  // an "ifdir" without calls: a file goes length steps on
  kJump,    // in place of a kBranch's second kArg: length steps on
};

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
