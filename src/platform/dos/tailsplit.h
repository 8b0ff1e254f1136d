// The tail split shared by both DOS programs: the virtual DOS's host main
// and the .COM's ComMain both hand over to Start once their kernel is ready.
// It calls main, so it is linked with each program's start-up, not kept in
// the runtime's library.
#pragma once

namespace orlix::dos {

// Builds the argument vector from the command tail, runs orlix::main and
// ends the program with its result.
[[noreturn]] void Start();

}  // namespace orlix::dos
