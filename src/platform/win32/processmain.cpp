// orlix32's start-up: the argument vector from the process command line,
// the zone of the run, the call of the program, and the exit.
//
// The C runtime's own argument vector is not used: the command line is split
// by the program's own rules, and the runtime is told not to expand
// wildcards, so that it does not even look at the file system for them.
#include <windows.h>

#include <string.h>

#include "platform/common/cmdline.h"
#include "platform/services.h"
#include "platform/win32/runtime.h"

extern "C" {
// Read by the C runtime's start-up: no wildcard expansion of arguments.
int _dowildcard = 0;
}

namespace {

// The longest command line the system passes is 32767 characters; the split
// text never outgrows it, and every argument takes at least one character
// and a separator, except an empty quoted one, which takes two.
constexpr size_t kCommandLine = 32768;
constexpr int kMaxArguments = static_cast<int>(kCommandLine / 2 + 2);

char gProgramName[kCommandLine];
char gArgumentText[kCommandLine + 1];
char* gArgv[kMaxArguments + 2];
char gTz[kCommandLine];

// argv[0] is the program's full file name; the rest is the command line
// after the program's own name, split by the Windows rules. Returns the
// argument count, or -1 when the command line does not fit (which the
// capacities above rule out for a command line the system can pass).
int BuildArguments() {
  const DWORD n = GetModuleFileNameA(nullptr, gProgramName, sizeof gProgramName);
  if (n == 0 || n >= sizeof gProgramName) gProgramName[0] = '\0';
  gArgv[0] = gProgramName;

  const char* line = GetCommandLineA();
  if (line == nullptr) line = "";
  const char* rest = line + orlix::cmdline::SkipProgramName(line);
  const int count = orlix::cmdline::Split(orlix::cmdline::Rules::Win32, rest, strlen(rest),
                                          gArgumentText, sizeof gArgumentText, gArgv + 1,
                                          kMaxArguments + 1);
  return count < 0 ? -1 : count + 1;
}

// TZ as the environment holds it, or null when it is not set or empty: an
// empty TZ names no zone, so it leaves the system's as an absent one does.
// The system answers 0 for both without telling them apart reliably (an
// empty value leaves the last error as it was).
const char* ReadTz() {
  const DWORD n = GetEnvironmentVariableA("TZ", gTz, sizeof gTz);
  return n != 0 && n < sizeof gTz ? gTz : nullptr;
}

// The zone is decided once, before the program runs: TZ when it is set,
// else the system's standard offset (its bias plus the bias of standard
// time, which is 0 almost everywhere), with daylight time only when the
// system says it is in effect now.
void SetUpZoneOnce() {
  TIME_ZONE_INFORMATION info{};
  const DWORD which = GetTimeZoneInformation(&info);
  const bool known = which != TIME_ZONE_ID_INVALID;
  orlix::rt::SetUpZone(ReadTz(), known ? info.Bias + info.StandardBias : 0,
                       which == TIME_ZONE_ID_DAYLIGHT);
}

}  // namespace

int main() {
  SetUpZoneOnce();
  const int argc = BuildArguments();
  if (argc < 0) {
    orlix::rt::WriteErr("orlix32: the command line is too long\n");
    orlix::rt::Exit(1);
  }
  orlix::rt::Exit(orlix::main(argc, gArgv));
}
