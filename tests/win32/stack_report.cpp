// The stack report of orlix32-stack.exe, a copy of orlix32.exe for the stack
// check: how much of the stack a run never touched.
//
// The program is linked with --wrap=main and --wrap for the runtime's Exit.
// Before the program runs, the stack below this frame is filled with a
// pattern, from the top down (so that on Windows each page is committed by
// its guard page in turn), to kKeptBottom above the reservation's base: the
// system keeps the lowest pages for its own handling of an overflow, so they
// are not the program's to use. At the exit, the bytes above that bottom
// that still hold the pattern are counted from the bottom up and reported on
// standard error as "stack untouched: N of M bytes", M being the bytes that
// were filled.
#include <windows.h>

#include <stddef.h>

extern "C" {
int __real_main();
[[noreturn]] void __real__ZN5orlix2rt4ExitEi(int status);
}

namespace {

constexpr unsigned char kPattern = 0xA5;
constexpr size_t kKeptBottom = 64 * 1024;
// What the fill leaves alone below its own frame.
constexpr size_t kFillGap = 1024;

unsigned char* g_bottom;  // the lowest byte the program may use
unsigned char* g_top;     // where the fill started

unsigned char* ReservationBase() {
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(&info, &info, sizeof info);
  return static_cast<unsigned char*>(info.AllocationBase);
}

[[gnu::noinline]] void FillStack() {
  g_bottom = ReservationBase() + kKeptBottom;
  g_top = static_cast<unsigned char*>(__builtin_frame_address(0)) - kFillGap;
  volatile unsigned char* p = g_top;
  while (p > g_bottom) *--p = kPattern;
}

void Decimal(char*& out, size_t value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *out++ = digits[--n];
}

void ReportStack() {
  size_t untouched = 0;
  while (g_bottom + untouched < g_top && g_bottom[untouched] == kPattern) ++untouched;
  char text[96] = "stack untouched: ";
  char* out = text + 17;
  Decimal(out, untouched);
  const char of[] = " of ";
  for (const char c : of) {
    if (c != '\0') *out++ = c;
  }
  Decimal(out, static_cast<size_t>(g_top - g_bottom));
  const char tail[] = " bytes\r\n";
  for (const char c : tail) {
    if (c != '\0') *out++ = c;
  }
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(out - text), &written,
            nullptr);
}

}  // namespace

extern "C" int __wrap_main() {
  FillStack();
  return __real_main();
}

extern "C" [[noreturn]] void __wrap__ZN5orlix2rt4ExitEi(int status) {
  ReportStack();
  __real__ZN5orlix2rt4ExitEi(status);
}
