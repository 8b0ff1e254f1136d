// The host start-up of orlix: the host's arguments become a DOS command
// tail, which the DOS start-up then splits by DOS's rules, as a DOS program
// started from a Linux shell would receive them. DOS's tail holds 126
// characters at most, so a longer one is refused before anything is listed.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "startup.h"
#include "vdos.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::string tail = orlix::vdos::HostCommandTail(args);
  if (tail.size() > orlix::vdos::kCommandTailCapacity) {
    // Written as the program's own streams are, with a DOS line end.
    static constexpr std::string_view kTooLong =
        "orlix: the command line is longer than the 126 characters DOS allows\r\n";
    if (write(STDERR_FILENO, kTooLong.data(), kTooLong.size()) < 0) return 1;
    return 1;
  }
  orlix::vdos::SetCommandTail(tail);
  orlix::dos::Start();
}
