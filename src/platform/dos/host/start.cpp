// The host start-up of orlix: the host's arguments become a DOS command
// tail, which the DOS start-up then splits by DOS's rules, as a DOS program
// started from a Linux shell would receive them.
//
// Each argument that holds a blank or a tab, or is empty, is put in double
// quotes; every double quote of an argument gets a backslash in front; the
// arguments are joined with single blanks. DOS's tail holds 126 characters
// at most, so a longer one is refused before anything is listed.
#include <unistd.h>

#include <string>
#include <string_view>

#include "startup.h"
#include "vdos.h"

namespace {

constexpr size_t kTailCapacity = 126;

std::string QuoteArgument(std::string_view arg) {
  const bool quote = arg.empty() || arg.find_first_of(" \t") != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (char c : arg) {
    if (c == '"') out += '\\';
    out += c;
  }
  if (quote) out += '"';
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += QuoteArgument(argv[i]);
  }
  if (tail.size() > kTailCapacity) {
    static constexpr std::string_view kTooLong =
        "orlix: the command line is longer than the 126 characters DOS allows\n";
    if (write(STDERR_FILENO, kTooLong.data(), kTooLong.size()) < 0) return 1;
    return 1;
  }
  orlix::vdos::SetCommandTail(tail);
  orlix::dos::Start();
}
