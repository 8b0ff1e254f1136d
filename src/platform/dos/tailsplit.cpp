// The tail split of both DOS programs: the argument vector from the command
// tail, the call of main, and the exit.
//
// The tail holds at most 127 characters, so its arguments, each with a
// terminator, fit 128 bytes, and there are at most 64 of them; the vector
// has room for those, the program's path in front and the null after.
#include "platform/dos/tailsplit.h"

#include "platform/common/cmdline.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::dos {
namespace {

constexpr size_t kTailText = 128;
constexpr int kArgvCapacity = 66;
constexpr size_t kProgramPath = 128;

char gArgText[kTailText];
char* gArgv[kArgvCapacity];
// argv[0]: a copy, so that every entry of the vector is writable. No part
// of the program reads it.
char gProgramPath[kProgramPath];

// Copies the program's path, cut to the area (DOS paths are shorter).
void CopyProgramPath(const char* path) {
  size_t n = 0;
  for (; n + 1 < kProgramPath && path[n] != '\0'; ++n) gProgramPath[n] = path[n];
  gProgramPath[n] = '\0';
}

}  // namespace

void Start() {
  const CommandTail tail = GetCommandTail();
  const size_t length = tail.length < kTailText ? tail.length : kTailText - 1;
  const int count = cmdline::Split(cmdline::Rules::Dos, tail.text, length, gArgText,
                                   sizeof gArgText, gArgv + 1, kArgvCapacity - 1);
  if (count < 0) {
    rt::WriteErr("orlix: the command line holds more arguments than fit\n");
    rt::Exit(1);
  }
  // The split has put the null after the last argument.
  CopyProgramPath(GetProgramPath());
  gArgv[0] = gProgramPath;
  rt::Exit(orlix::main(count + 1, gArgv));
}

}  // namespace orlix::dos
