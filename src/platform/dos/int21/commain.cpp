// ComMain, the hand-over from the real-mode start-up (realmode.cpp) to the
// tail split of the listing (tailsplit.h), which reads the command tail,
// runs main and ends through the kernel's Exit.
#include "platform/dos/tailsplit.h"

#include "platform/dos/kernel.h"

extern "C" [[noreturn]] void ComMain() {
  orlix::dos::Start();
  // Start ends the program itself; this only keeps a return from running
  // off the end of the image.
  orlix::dos::Exit(255);
}
