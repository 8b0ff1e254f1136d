// A test launcher for orlix32.exe under wine: starts a program with an exact
// command line, which a Linux argument vector handed to wine cannot give
// (wine quotes each argument again).
//
//   orlix32-launch.exe <file>
//
// The file holds three parts, the first two ended by an LF: the program to
// start; changes to its environment, separated by blanks, NAME to remove a
// variable and NAME=VALUE to set one (an empty line for none: so a test can
// give the program a TZ of its own, or none, while wine's own zone follows
// the host's TZ); and the command line
// exactly as the program is to receive it, with no line end of its own. The
// launcher waits for the program and ends with its exit status; the
// standard handles are inherited.
#include <windows.h>

#include <algorithm>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 120;
  const HANDLE f = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 121;
  std::string text;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got != 0) text.append(buf, got);
  CloseHandle(f);

  const size_t lf = text.find('\n');
  const size_t lf2 = lf == std::string::npos ? lf : text.find('\n', lf + 1);
  if (lf2 == std::string::npos) return 122;
  const std::string program = text.substr(0, lf);
  const std::string changes = text.substr(lf + 1, lf2 - lf - 1);
  std::string commandLine = text.substr(lf2 + 1);

  size_t at = 0;
  while (at < changes.size()) {
    const size_t end = std::min(changes.find(' ', at), changes.size());
    const std::string change = changes.substr(at, end - at);
    const size_t eq = change.find('=');
    if (eq == std::string::npos) {
      if (!change.empty()) SetEnvironmentVariableA(change.c_str(), nullptr);
    } else {
      SetEnvironmentVariableA(change.substr(0, eq).c_str(), change.substr(eq + 1).c_str());
    }
    at = end + 1;
  }

  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &si, &pi))
    return 123;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD status = 124;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(status);
}
