// The hand-over from the .COM start-up to the DOS start-up of the listing,
// which reads the command tail, runs main and ends through the kernel's Exit.
#include "startup.h"

#include "kernel.h"

extern "C" [[noreturn]] void ComMain() {
  orlix::dos::Start();
  // Start ends the program itself; this only keeps a return from running
  // off the end of the image.
  orlix::dos::Exit(255);
}
