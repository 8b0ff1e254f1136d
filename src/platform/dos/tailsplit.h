// The start-up shared by both DOS programs: the virtual DOS's host main and
// the .COM's entry both hand over to Start once their kernel is ready.
#pragma once

namespace orlix::dos {

// Builds the argument vector from the command tail, runs orlix::main and
// ends the program with its result.
[[noreturn]] void Start();

}  // namespace orlix::dos
