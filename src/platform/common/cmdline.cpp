// The start-up's command-line splitting, for both rule sets.
#include "platform/common/cmdline.h"

namespace orlix::cmdline {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The argument area and vector being filled. Every store is checked
// against its area first; once one fails the split is over.
struct Builder {
  char* out;
  size_t outCap;
  size_t used;
  char** argv;
  int argvCap;
  int count;
  bool open;  // an argument is in progress (possibly still empty)
  bool overflow;

  void Begin() {
    if (open || overflow) return;
    // Room for a pointer and, after it, the terminating null.
    if (count + 1 >= argvCap) {
      overflow = true;
      return;
    }
    argv[count] = out + used;
    open = true;
  }
  void Add(char c) {
    Begin();
    if (overflow) return;
    // Keep one byte for this argument's terminator.
    if (used + 1 >= outCap) {
      overflow = true;
      return;
    }
    out[used++] = c;
  }
  void End() {
    if (!open || overflow) return;
    if (used >= outCap) {
      overflow = true;
      return;
    }
    out[used++] = '\0';
    ++count;
    open = false;
  }
};

}  // namespace

// One pass over the text with two states, inside quotes or not. The rule
// sets differ only in what a quote does to the argument in progress and in
// whether a carriage return ends the text.
int Split(Rules rules, const char* text, size_t length, char* out, size_t outCap,
          char** argv, int argvCap) {
  if (argv == nullptr || argvCap <= 0) return -1;
  Builder b{out, out == nullptr ? 0 : outCap, 0, argv, argvCap, 0, false, false};
  const bool dos = rules == Rules::Dos;
  bool quoted = false;
  for (size_t i = 0; i < length && text != nullptr && !b.overflow; ++i) {
    const char c = text[i];
    if (c == '\0' || (dos && c == '\r')) break;
    if (c == '\\' && i + 1 < length && text[i + 1] == '"') {
      b.Add('"');
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      if (dos) {
        b.End();  // a quote, opening or closing, ends the argument
      } else {
        b.Begin();  // so that "" standing alone is an (empty) argument
      }
    } else if (IsBlank(c) && !quoted) {
      b.End();
    } else {
      b.Add(c);
    }
  }
  b.End();
  if (b.overflow) {
    argv[0] = nullptr;
    return -1;
  }
  argv[b.count] = nullptr;
  return b.count;
}

size_t SkipProgramName(const char* commandLine) {
  if (commandLine == nullptr) return 0;
  size_t i = 0;
  bool quoted = false;
  for (; commandLine[i] != '\0'; ++i) {
    if (commandLine[i] == '"') {
      quoted = !quoted;
    } else if (IsBlank(commandLine[i]) && !quoted) {
      break;
    }
  }
  while (IsBlank(commandLine[i])) ++i;
  return i;
}

}  // namespace orlix::cmdline
