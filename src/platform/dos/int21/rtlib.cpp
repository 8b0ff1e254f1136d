// The little runtime that a freestanding program still needs: the memory
// and string primitives (which the compiler emits calls to as well), the
// 64-bit division that a 32-bit target leaves to a helper library, and the
// handful of C++ support routines that header-only library code may refer to.
// orlix.com links nothing else.
//
// The host's unit test compiles this same file with ORLIX_RT_HOST_TEST and
// ORLIX_RT(name) giving each routine another name, so that it can be compared
// with the host's own.
#include <stddef.h>
#include <stdint.h>

// The loops below must stay loops: the compiler would otherwise recognise
// them and call the very routines they define.
#pragma GCC optimize("no-tree-loop-distribute-patterns")

#ifndef ORLIX_RT
#define ORLIX_RT(name) name
#endif

extern "C" {

// memcpy, memset, memcmp and strlen are one repeated string instruction
// each: an emulator runs it as one instruction, where a loop costs several
// a byte. The start-up leaves ES equal to DS and the direction flag clear.
void* ORLIX_RT(memcpy)(void* dst, const void* src, size_t n) {
  void* d = dst;
  asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
  return dst;
}

// Copies backwards when the destination lies above an overlapping source,
// so that no byte is overwritten before it is read.
void* ORLIX_RT(memmove)(void* dst, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dst);
  auto* s = static_cast<const unsigned char*>(src);
  if (d == s || n == 0) return dst;
  if (reinterpret_cast<uintptr_t>(d) < reinterpret_cast<uintptr_t>(s) ||
      reinterpret_cast<uintptr_t>(d) >= reinterpret_cast<uintptr_t>(s) + n) {
    while (n-- != 0) *d++ = *s++;
  } else {
    d += n;
    s += n;
    while (n-- != 0) *--d = *--s;
  }
  return dst;
}

void* ORLIX_RT(memset)(void* dst, int value, size_t n) {
  void* d = dst;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
  return dst;
}

// Bytes compare as unsigned char, as the C library's memcmp compares them.
// The scan is one repeated compare, which stops just past the first pair
// that differs or after the last pair; the last pair looked at decides.
int ORLIX_RT(memcmp)(const void* a, const void* b, size_t n) {
  if (n == 0) return 0;
  auto* p = static_cast<const unsigned char*>(a);
  auto* q = static_cast<const unsigned char*>(b);
  asm volatile("repe cmpsb" : "+S"(p), "+D"(q), "+c"(n) : "m"(*p), "m"(*q) : "cc", "memory");
  if (p[-1] == q[-1]) return 0;
  return p[-1] < q[-1] ? -1 : 1;
}

// One repeated scan for the terminator.
size_t ORLIX_RT(strlen)(const char* s) {
  const char* p = s;
  size_t count = ~size_t{0};
  asm volatile("repne scasb" : "+D"(p), "+c"(count) : "a"(0), "m"(*s) : "cc", "memory");
  return static_cast<size_t>(p - s) - 1;
}

// Unsigned 64-bit division by shift and subtract, one quotient bit a step:
// the remainder is built from the dividend's bits, high to low, and the
// divisor is taken away wherever it fits. A divisor of 0 gives the quotient
// all ones and the dividend as remainder (the operation itself is undefined;
// this only keeps it from looping or trapping).
uint64_t ORLIX_RT(__udivmoddi4)(uint64_t num, uint64_t den, uint64_t* rem) {
  if (den == 0) {
    if (rem != nullptr) *rem = num;
    return ~uint64_t{0};
  }
  uint64_t quot = 0;
  uint64_t r = 0;
  if (den > num) {
    r = num;
  } else if ((den >> 32) == 0 && (num >> 32) == 0) {
    // Both fit in 32 bits: the CPU divides them itself.
    const uint32_t n32 = static_cast<uint32_t>(num), d32 = static_cast<uint32_t>(den);
    quot = n32 / d32;
    r = n32 % d32;
  } else {
    for (int bit = 63; bit >= 0; --bit) {
      // r < den before the shift, so r's top bit is clear only when den's
      // is; keep the bit that the shift pushes out.
      const bool carry = (r >> 63) != 0;
      r = (r << 1) | ((num >> bit) & 1);
      if (carry || r >= den) {
        r -= den;
        quot |= uint64_t{1} << bit;
      }
    }
  }
  if (rem != nullptr) *rem = r;
  return quot;
}

uint64_t ORLIX_RT(__udivdi3)(uint64_t num, uint64_t den) {
  return ORLIX_RT(__udivmoddi4)(num, den, nullptr);
}

uint64_t ORLIX_RT(__umoddi3)(uint64_t num, uint64_t den) {
  uint64_t r;
  ORLIX_RT(__udivmoddi4)(num, den, &r);
  return r;
}

// Signed division truncates toward zero; the remainder takes the sign of the
// dividend, as C++ defines / and %. Magnitudes are taken in unsigned
// arithmetic, so the most negative value needs no special case.
static uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

static int64_t WithSign(uint64_t magnitude, bool negative) {
  return static_cast<int64_t>(negative ? uint64_t{0} - magnitude : magnitude);
}

int64_t ORLIX_RT(__divdi3)(int64_t num, int64_t den) {
  const uint64_t q = ORLIX_RT(__udivmoddi4)(Magnitude(num), Magnitude(den), nullptr);
  return WithSign(q, (num < 0) != (den < 0));
}

int64_t ORLIX_RT(__moddi3)(int64_t num, int64_t den) {
  uint64_t r;
  ORLIX_RT(__udivmoddi4)(Magnitude(num), Magnitude(den), &r);
  return WithSign(r, num < 0);
}

int64_t ORLIX_RT(__divmoddi4)(int64_t num, int64_t den, int64_t* rem) {
  uint64_t r;
  const uint64_t q = ORLIX_RT(__udivmoddi4)(Magnitude(num), Magnitude(den), &r);
  if (rem != nullptr) *rem = WithSign(r, num < 0);
  return WithSign(q, (num < 0) != (den < 0));
}

}  // extern "C"

#ifndef ORLIX_RT_HOST_TEST
#include "platform/dos/kernel.h"

// What the C++ support would do on an impossible path (a pure virtual call,
// a bounds check in header-only library code): the program cannot go on, so
// it says so on standard error and ends with the status of a crash.
[[noreturn]] static void Halt() {
  static const char text[] = "orlix: internal error\r\n";
  uint16_t written;
  orlix::dos::Write(orlix::dos::kStdErr, text, sizeof text - 1, written);
  orlix::dos::Exit(255);
}

extern "C" void __cxa_pure_virtual() { Halt(); }

namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { Halt(); }
[[noreturn]] void __throw_out_of_range(const char*) { Halt(); }
[[noreturn]] void __throw_logic_error(const char*) { Halt(); }
[[noreturn]] void __throw_length_error(const char*) { Halt(); }
}  // namespace std
#endif
