// The DOS command tail made from the host's arguments.
#include "platform/dos/host/vdos.h"

namespace orlix::vdos {
namespace {

// An argument with a blank or a tab, or an empty one, goes in double
// quotes; every double quote in it gets a backslash, as the DOS splitting
// rules read "\"" as a quote that belongs to the argument.
bool NeedsQuotes(std::string_view arg) {
  return arg.empty() || arg.find_first_of(" \t") != std::string_view::npos;
}

void AppendQuoted(std::string& tail, std::string_view arg) {
  const bool quote = NeedsQuotes(arg);
  if (quote) tail += '"';
  for (char c : arg) {
    if (c == '"') tail += '\\';
    tail += c;
  }
  if (quote) tail += '"';
}

}  // namespace

// DOS's tail ends at its first carriage return, so an argument holding one
// would silently drop the rest of the command line.
bool TailCanCarry(std::string_view arg) {
  if (arg.find('\r') != std::string_view::npos) return false;
  return !(NeedsQuotes(arg) && !arg.empty() && arg.back() == '\\');
}

std::string HostCommandTail(const std::vector<std::string_view>& args) {
  std::string tail;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    AppendQuoted(tail, args[i]);
  }
  return tail;
}

}  // namespace orlix::vdos
