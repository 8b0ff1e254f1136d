// A test program for DOSBox: runs one program with its standard streams in
// files and records how it ended, so that a batch file can run many cases
// without the shell touching their command lines.
//
//   LAUNCH <id> <program> [<output>]
//
// In the launcher's own folder, <id>.ARG holds the command tail for the
// program exactly as it is to receive it (at most 126 bytes, no carriage
// return). The program, named relative to the same folder, runs with
// standard output in <id>.OUT, or in the file <output> names (a full disk's,
// say), and standard error in <id>.ERR; <id>.ST then holds its return code
// in decimal, or "exec error N" when DOS could not start it.
#include <stdint.h>

#include "platform/dos/kernel.h"

namespace dos = orlix::dos;

namespace {

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

bool Int21(Regs& r) {
  uint8_t carry;
  asm volatile("int $0x21\n\tsetc %0"
               : "=qm"(carry), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
               :
               : "memory", "cc");
  return carry != 0;
}

uint16_t Offset(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

uint16_t DataSegment() {
  uint16_t ds;
  asm("movw %%ds, %0" : "=r"(ds));
  return ds;
}

// AH=3Ch: creates or truncates a file; 0xFFFF when it cannot.
uint16_t Create(const char* path) {
  Regs r;
  r.ax = 0x3C00;
  r.dx = Offset(path);
  return Int21(r) ? 0xFFFF : r.ax;
}

// AH=45h: a second handle for the same file.
uint16_t Duplicate(uint16_t handle) {
  Regs r;
  r.ax = 0x4500;
  r.bx = handle;
  return Int21(r) ? 0xFFFF : r.ax;
}

// AH=46h: makes handle `to` refer to the file of handle `from`.
void ForceDuplicate(uint16_t from, uint16_t to) {
  Regs r;
  r.ax = 0x4600;
  r.bx = from;
  r.cx = to;
  Int21(r);
}

// The EXEC parameter block for AL=0: the environment (0 for a copy of ours),
// then far pointers to the command tail and the two FCBs.
struct ExecBlock {
  uint16_t environment;
  uint16_t tailOffset, tailSegment;
  uint16_t fcb1Offset, fcb1Segment;
  uint16_t fcb2Offset, fcb2Segment;
} __attribute__((packed));

// The stack pointer and the data segment while a program runs: DOS may
// return from EXEC with every register but CS:IP changed, so they are kept
// in the code segment, the one segment still known then.
asm(R"(
        .pushsection .text.execsave,"ax",@progbits
execSavedEsp:
        .long   0
execSavedDs:
        .word   0
        .popsection
)");

// AH=4Bh AL=0: runs the program and returns 0 or DOS's error code.
int Exec(const char* path, ExecBlock& block) {
  uint16_t ax = 0x4B00;
  uint8_t carry;
  asm volatile(
      "pushl %%ebp\n\t"
      "movl %%esp, %%cs:execSavedEsp\n\t"
      "movw %%ds, %%cs:execSavedDs\n\t"
      "int $0x21\n\t"
      "movw %%cs:execSavedDs, %%bp\n\t"
      "cli\n\t"
      "movw %%bp, %%ss\n\t"
      "movl %%cs:execSavedEsp, %%esp\n\t"
      "sti\n\t"
      "movw %%bp, %%ds\n\t"
      "movw %%bp, %%es\n\t"
      "popl %%ebp\n\t"
      "setc %%cl"
      : "+a"(ax), "=c"(carry)
      : "d"(Offset(path)), "b"(Offset(&block))
      : "esi", "edi", "memory", "cc");
  return carry ? ax : 0;
}

unsigned Length(const char* s) {
  unsigned n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// dir + name + ext into out, cut to its 80 bytes.
void MakePath(char (&out)[80], const char* dir, const char* name, const char* ext) {
  const char* parts[] = {dir, name, ext};
  unsigned n = 0;
  for (const char* part : parts) {
    for (; *part != '\0' && n + 1 < sizeof out; ++part) out[n++] = *part;
  }
  out[n] = '\0';
}

void WriteText(uint16_t handle, const char* text) {
  uint16_t written;
  dos::Write(handle, text, static_cast<uint16_t>(Length(text)), written);
}

void WriteNumber(uint16_t handle, unsigned v) {
  char digits[6];
  unsigned n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char out[7];
  for (unsigned i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  out[n] = '\0';
  WriteText(handle, out);
}

[[noreturn]] void Fail(const char* why) {
  WriteText(dos::kStdErr, "launch: ");
  WriteText(dos::kStdErr, why);
  WriteText(dos::kStdErr, "\r\n");
  dos::Exit(255);
}

}  // namespace

extern "C" [[noreturn]] void ComMain() {
  // The launcher's words: the case id, the program and perhaps the output.
  const dos::CommandTail tail = dos::GetCommandTail();
  char words[128];
  const char* word[3] = {nullptr, nullptr, nullptr};
  unsigned n = 0, count = 0;
  for (unsigned i = 0; i < tail.length; ++i) {
    const char c = tail.text[i];
    if (c == ' ' || c == '\t') {
      if (n != 0 && words[n - 1] != '\0') words[n++] = '\0';
      continue;
    }
    if ((n == 0 || words[n - 1] == '\0') && count < 3) word[count++] = &words[n];
    words[n++] = c;
  }
  words[n] = '\0';
  if (count < 2) Fail("usage: LAUNCH <id> <program> [<output>]");

  char dir[80];
  MakePath(dir, dos::GetProgramPath(), "", "");
  unsigned cut = Length(dir);
  while (cut > 0 && dir[cut - 1] != '\\' && dir[cut - 1] != ':') --cut;
  dir[cut] = '\0';

  char path[80];
  MakePath(path, dir, word[0], ".ARG");
  uint16_t argFile;
  if (dos::Open(path, 0, argFile) != 0) Fail("cannot open the .ARG file");
  char childTail[128];
  uint16_t got = 0;
  dos::Read(argFile, childTail + 1, 127, got);
  dos::Close(argFile);
  if (got > 126) Fail("the command tail is longer than 126 bytes");
  childTail[0] = static_cast<char>(got);
  childTail[1 + got] = '\r';

  if (word[2] != nullptr)
    MakePath(path, word[2], "", "");
  else
    MakePath(path, dir, word[0], ".OUT");
  const uint16_t out = Create(path);
  MakePath(path, dir, word[0], ".ERR");
  const uint16_t err = Create(path);
  if (out == 0xFFFF || err == 0xFFFF) Fail("cannot create the output files");
  const uint16_t savedOut = Duplicate(dos::kStdOut);
  const uint16_t savedErr = Duplicate(dos::kStdErr);
  ForceDuplicate(out, dos::kStdOut);
  ForceDuplicate(err, dos::kStdErr);
  dos::Close(out);
  dos::Close(err);

  // DOS copies the two FCBs into the program's PSP; orlix reads neither.
  static uint8_t emptyFcb[2][37];
  const uint16_t seg = DataSegment();
  ExecBlock block{0, Offset(childTail), seg, Offset(emptyFcb[0]), seg, Offset(emptyFcb[1]), seg};
  MakePath(path, dir, word[1], "");
  const int execErr = Exec(path, block);
  Regs code;
  code.ax = 0x4D00;
  Int21(code);

  ForceDuplicate(savedOut, dos::kStdOut);
  ForceDuplicate(savedErr, dos::kStdErr);
  dos::Close(savedOut);
  dos::Close(savedErr);

  MakePath(path, dir, word[0], ".ST");
  const uint16_t status = Create(path);
  if (status == 0xFFFF) Fail("cannot create the .ST file");
  if (execErr != 0) {
    WriteText(status, "exec error ");
    WriteNumber(status, static_cast<unsigned>(execErr));
  } else {
    WriteNumber(status, code.ax & 0xFF);
    if ((code.ax >> 8) != 0) {
      WriteText(status, " ended by ");
      WriteNumber(status, code.ax >> 8);
    }
  }
  dos::Close(status);
  dos::Exit(0);
}
