// kernel.h over the real DOS services: every call is one int 21h.
//
// Data and stack share one segment (DS = SS), and a pointer's low 16 bits
// are its offset in that segment, which is what DOS takes in DX, SI and DI
// with DS. The program segment prefix and the environment lie outside it
// and are read through CopyFar.
#include <stddef.h>
#include <stdint.h>

#include "platform/common/decimal.h"
#include "platform/dos/kernel.h"

// The segment of the program segment prefix, which the start-up stores.
extern "C" uint16_t orlixPspSegment;
uint16_t orlixPspSegment;

namespace orlix::dos {
namespace {

// The registers that a DOS call takes and returns; carry is DOS's failure
// flag, with the error code in AX.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
};

bool Int21(Regs& r) {
  uint8_t carry;
  asm volatile("int $0x21\n\tsetc %0"
               : "=qm"(carry), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx),
                 "+S"(r.si), "+D"(r.di)
               :
               : "memory", "cc");
  return carry != 0;
}

uint16_t Offset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

// 0, or the DOS error code of a failed call.
int Call(Regs& r) { return Int21(r) ? r.ax : 0; }

// Copies count bytes from seg:off into the program's own segment.
void CopyFar(uint16_t seg, uint16_t off, void* out, uint16_t count) {
  uint32_t si = off, di = Offset(out), cx = count;
  asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
               : "+S"(si), "+D"(di), "+c"(cx)
               : "r"(seg)
               : "memory");
}

uint8_t FarByte(uint16_t seg, uint16_t off) {
  uint8_t b;
  CopyFar(seg, off, &b, 1);
  return b;
}

uint16_t EnvironmentSegment() {
  uint16_t seg;
  CopyFar(orlixPspSegment, 0x2C, &seg, 2);
  return seg;
}

// The PSP's command tail, from its length byte at 80h to the end of the PSP.
uint8_t gCommandTail[128];
bool gCommandTailRead;

// DOS keeps an environment block below 32 KB; no scan goes further.
constexpr uint16_t kEnvironmentLimit = 0x8000;

// The offset of the NUL that closes the environment block (the one after the
// last variable's own), or kEnvironmentLimit when there is none within it.
uint16_t EnvironmentEnd(uint16_t seg) {
  uint16_t off = 0;
  while (off < kEnvironmentLimit && FarByte(seg, off) != 0) {
    while (off < kEnvironmentLimit && FarByte(seg, off) != 0) ++off;
    ++off;
  }
  return off;
}

// The values of the first few names looked up are kept for the whole run,
// so a pointer GetEnvironment hands out for one of them stays valid; the
// environment does not change while the program runs. Every later name, and
// every name too long for a slot, is looked up into one scratch slot that
// the next such lookup overwrites; a kept value is never overwritten. A
// value is at most 127 characters, as a DOS command line can set it.
constexpr size_t kValueCapacity = 128;
constexpr size_t kNameCapacity = 16;
struct CachedValue {
  char name[kNameCapacity];
  char value[kValueCapacity];
  bool found;
};
CachedValue gValueCache[4];
unsigned gValuesCached;
CachedValue gScratchValue;

// Looks name up in the environment block at seg and copies its value into
// slot; false when the name is absent or its value does not fit.
bool FindVariable(uint16_t seg, const char* name, CachedValue& slot) {
  uint16_t off = 0;
  while (off < kEnvironmentLimit && FarByte(seg, off) != 0) {
    uint16_t i = 0;
    while (name[i] != '\0' &&
           FarByte(seg, static_cast<uint16_t>(off + i)) == static_cast<uint8_t>(name[i]))
      ++i;
    uint16_t p = static_cast<uint16_t>(off + i);
    if (name[i] == '\0' && FarByte(seg, p) == '=') {
      ++p;
      for (size_t n = 0; n < kValueCapacity && p < kEnvironmentLimit; ++n, ++p) {
        slot.value[n] = static_cast<char>(FarByte(seg, p));
        if (slot.value[n] == '\0') return true;
      }
      return false;
    }
    while (off < kEnvironmentLimit && FarByte(seg, off) != 0) ++off;
    ++off;
  }
  return false;
}

char gProgramPath[128];
bool gProgramPathRead;

}  // namespace

uint8_t GetCurrentDrive() {
  Regs r;
  r.ax = 0x1900;
  Int21(r);
  return static_cast<uint8_t>(r.ax);
}

int GetCurrentDirectory(uint8_t drive, char out[64]) {
  Regs r;
  r.ax = 0x4700;
  r.dx = drive;
  r.si = Offset(out);
  const int err = Call(r);
  if (err != 0) out[0] = '\0';
  return err;
}

// The record that the last SetTransferArea named: find-first and find-next
// fill its DOS part, and the kernel sets its high size half, which DOS does
// not know, to 0.
static FindRecord* gTransferArea;

void SetTransferArea(FindRecord* record) {
  gTransferArea = record;
  Regs r;
  r.ax = 0x1A00;
  r.dx = Offset(record);
  Int21(r);
}

static int AfterFind(int err) {
  if (err == 0 && gTransferArea != nullptr) gTransferArea->sizeHigh = 0;
  return err;
}

// DOS's 4Eh has no required attributes: the search finds every entry that
// the attribute word admits, and the runtime tests the attributes itself.
int FindFirst(const char* path, uint16_t attrib, uint8_t /*required*/) {
  Regs r;
  r.ax = 0x4E00;
  r.cx = attrib;
  r.dx = Offset(path);
  return AfterFind(Call(r));
}

// DOS fills every field of a find record from the directory entry it has
// read in any case: there is nothing to spare.
void AdviseFindFields(uint8_t /*fields*/) {}

// Taken once for every entry listed, so it is one interrupt with AX alone
// in a register, the rest given up as changed, rather than a call through
// the register block.
int FindNext() {
  uint16_t ax = 0x4F00;
  uint8_t carry;
  asm volatile("int $0x21\n\tsetc %0"
               : "=qm"(carry), "+a"(ax)
               :
               : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
  return AfterFind(carry != 0 ? ax : 0);
}

int Open(const char* path, uint8_t mode, uint16_t& handle) {
  Regs r;
  r.ax = static_cast<uint16_t>(0x3D00 | mode);
  r.dx = Offset(path);
  const int err = Call(r);
  if (err == 0) handle = r.ax;
  return err;
}

namespace {

// AH=3Fh (read) and AH=40h (write) take the same registers: the handle in
// BX, the count in CX, the buffer at DS:DX; AX gives the bytes moved.
int Transfer(uint16_t ax, uint16_t handle, const void* buffer, uint16_t count,
             uint16_t& moved) {
  Regs r;
  r.ax = ax;
  r.bx = handle;
  r.cx = count;
  r.dx = Offset(buffer);
  const int err = Call(r);
  moved = err == 0 ? r.ax : 0;
  return err;
}

}  // namespace

int Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& got) {
  return Transfer(0x3F00, handle, buffer, count, got);
}

int Close(uint16_t handle) {
  Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  return Call(r);
}

int Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& written) {
  return Transfer(0x4000, handle, buffer, count, written);
}

CommandTail GetCommandTail() {
  if (!gCommandTailRead) {
    CopyFar(orlixPspSegment, 0x80, gCommandTail, sizeof gCommandTail);
    gCommandTailRead = true;
  }
  // DOS stores at most 127 characters; a length beyond that is not DOS's.
  uint8_t length = gCommandTail[0];
  if (length > 127) length = 127;
  return {length, reinterpret_cast<const char*>(gCommandTail + 1)};
}

const char* GetEnvironment(const char* name) {
  const uint16_t seg = EnvironmentSegment();
  size_t len = 0;
  while (name[len] != '\0') ++len;
  if (seg == 0 || len == 0) return nullptr;
  const bool fitsSlot = len < kNameCapacity;
  if (fitsSlot) {
    for (unsigned i = 0; i < gValuesCached; ++i) {
      const CachedValue& c = gValueCache[i];
      if (__builtin_memcmp(c.name, name, len + 1) == 0) return c.found ? c.value : nullptr;
    }
  }
  constexpr unsigned kSlots = sizeof gValueCache / sizeof gValueCache[0];
  const bool kept = fitsSlot && gValuesCached < kSlots;
  CachedValue& slot = kept ? gValueCache[gValuesCached++] : gScratchValue;
  slot.found = FindVariable(seg, name, slot);
  if (kept) __builtin_memcpy(slot.name, name, len + 1);
  return slot.found ? slot.value : nullptr;
}

const char* GetProgramPath() {
  if (gProgramPathRead) return gProgramPath;
  gProgramPathRead = true;
  Regs r;
  r.ax = 0x3000;
  Int21(r);
  const uint16_t seg = EnvironmentSegment();
  if ((r.ax & 0xFF) < 3 || seg == 0) return gProgramPath;
  // After the block's closing NUL: a word that counts the strings that
  // follow (1), then the program's path.
  uint16_t off = EnvironmentEnd(seg);
  if (off >= kEnvironmentLimit - 3) return gProgramPath;
  uint16_t count;
  CopyFar(seg, static_cast<uint16_t>(off + 1), &count, 2);
  if (count == 0) return gProgramPath;
  off = static_cast<uint16_t>(off + 3);
  for (size_t n = 0; n < sizeof gProgramPath; ++n) {
    gProgramPath[n] = static_cast<char>(FarByte(seg, static_cast<uint16_t>(off + n)));
    if (gProgramPath[n] == '\0') return gProgramPath;
  }
  gProgramPath[0] = '\0';  // not a path DOS would store
  return gProgramPath;
}

#ifdef ORLIX_STACK_REPORT
extern "C" unsigned char __stack_bottom[], __stack_top[];

// The test build's report, on standard error: how many bytes at the bottom
// of the stack still hold the pattern the start-up filled it with.
static void ReportStack() {
  uint16_t untouched = 0;
  while (__stack_bottom + untouched < __stack_top && __stack_bottom[untouched] == 0xA5) ++untouched;
  char digits[kDecimalDigits];
  char text[32] = "stack untouched: ";
  size_t len = 17;
  for (char c : UnsignedDecimal(untouched, digits)) text[len++] = c;
  text[len++] = '\r';
  text[len++] = '\n';
  uint16_t written;
  Write(kStdErr, text, static_cast<uint16_t>(len), written);
}
#endif

void Exit(uint8_t code) {
#ifdef ORLIX_STACK_REPORT
  ReportStack();
#endif
  Regs r;
  r.ax = static_cast<uint16_t>(0x4C00 | code);
  Int21(r);
  __builtin_unreachable();
}

}  // namespace orlix::dos
