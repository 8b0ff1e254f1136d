// The host program's main of orlix: the virtual DOS's own set-up (its drive
// variables and the host's current directory) is checked first, then the
// host's arguments become a DOS command tail, which the tail split then
// splits by DOS's rules, as a DOS program started from a Linux shell would
// receive them. DOS's tail holds 126 characters at most, ends at a carriage
// return, and cannot carry a quoted argument that ends in a backslash. Each
// mistake is refused, naming its cause, before anything is listed.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host/vdos.h"
#include "platform/dos/tailsplit.h"

namespace {

// Refuses the command line before anything is listed, with a message
// written as the program's own streams are, with a DOS line end. The status
// is 1 whether or not the message gets out.
int Refuse(std::string_view message) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string_view problem = orlix::vdos::SetUpError(); !problem.empty())
    return Refuse("orlix: " + std::string(problem) + "\r\n");
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (const std::string_view arg : args) {
    if (!orlix::vdos::TailCanCarry(arg))
      return Refuse(
          "orlix: a DOS command line cannot carry an argument that holds a carriage return, "
          "or one with a blank or a tab that ends in a backslash\r\n");
  }
  const std::string tail = orlix::vdos::HostCommandTail(args);
  if (tail.size() > orlix::vdos::kCommandTailCapacity)
    return Refuse("orlix: the command line is longer than the 126 characters DOS allows\r\n");
  orlix::vdos::SetCommandTail(tail);
  orlix::dos::Start();
}
