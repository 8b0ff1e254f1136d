// A test program for DOSBox: prints what the int 21h kernel's services
// return, so that the kernel is tested on its own, below the listing.
//
//   KPROBE <pattern> [<file>]
//
// prints the command tail, the TZ variable and a few others, the program's
// path, the current drive and directory, every entry that find-first and
// find-next give for the pattern with all attributes, and the size of the
// file as read.
#include <stdint.h>

#include "platform/dos/kernel.h"

namespace dos = orlix::dos;

namespace {

void Put(const char* text, unsigned n) {
  uint16_t written;
  dos::Write(dos::kStdOut, text, static_cast<uint16_t>(n), written);
}

void Put(const char* text) {
  unsigned n = 0;
  while (text[n] != '\0') ++n;
  Put(text, n);
}

void PutNumber(uint32_t v) {
  char digits[10];
  unsigned n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  char out[10];
  for (unsigned i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  Put(out, n);
}

// The tail's words, split at blanks; enough for the probe's two arguments.
struct Words {
  char text[128];
  const char* word[2] = {nullptr, nullptr};
};

void Split(const dos::CommandTail& tail, Words& w) {
  unsigned n = 0, count = 0;
  bool inWord = false;
  for (unsigned i = 0; i < tail.length && tail.text[i] != '\r'; ++i) {
    const char c = tail.text[i];
    if (c == ' ' || c == '\t') {
      if (inWord) w.text[n++] = '\0';
      inWord = false;
      continue;
    }
    if (!inWord && count < 2) w.word[count++] = &w.text[n];
    inWord = true;
    w.text[n++] = c;
  }
  w.text[n] = '\0';
}

void ListMatches(const char* pattern) {
  dos::FindRecord rec;
  __builtin_memset(&rec, 0x55, sizeof rec);
  dos::SetTransferArea(&rec);
  int err = dos::FindFirst(pattern, 0x7FFF);
  if (err != 0) {
    Put("find error ");
    PutNumber(static_cast<uint32_t>(err));
    Put("\r\n");
    return;
  }
  while (err == 0) {
    Put(rec.name);
    Put(" attrib ");
    PutNumber(rec.attrib);
    Put(" size ");
    PutNumber(rec.size);
    Put(" high ");
    PutNumber(rec.sizeHigh);
    Put(" date ");
    PutNumber(rec.date);
    Put(" time ");
    PutNumber(rec.time);
    Put("\r\n");
    rec.sizeHigh = 0x55555555;
    err = dos::FindNext();
  }
  Put("end ");
  PutNumber(static_cast<uint32_t>(err));
  Put("\r\n");
}

void ReadFile(const char* path) {
  uint16_t handle;
  int err = dos::Open(path, 0, handle);
  if (err != 0) {
    Put("open error ");
    PutNumber(static_cast<uint32_t>(err));
    Put("\r\n");
    return;
  }
  uint32_t total = 0;
  char buf[100];
  uint16_t got;
  while ((err = dos::Read(handle, buf, sizeof buf, got)) == 0 && got != 0) total += got;
  Put("read ");
  PutNumber(total);
  Put(" bytes, close ");
  PutNumber(static_cast<uint32_t>(dos::Close(handle)));
  Put("\r\n");
}

}  // namespace

extern "C" [[noreturn]] void ComMain() {
  const dos::CommandTail tail = dos::GetCommandTail();
  Put("tail [");
  Put(tail.text, tail.length);
  Put("]\r\n");
  const char* tz = dos::GetEnvironment("TZ");
  Put(tz != nullptr ? "TZ [" : "TZ absent");
  if (tz != nullptr) {
    Put(tz);
    Put("] again ");
    Put(dos::GetEnvironment("TZ") == tz ? "same" : "other");
  }
  Put("\r\nNOSUCHVAR ");
  Put(dos::GetEnvironment("NOSUCHVAR") == nullptr ? "absent" : "present");
  // TZ, NOSUCHVAR and the first two of these fill the kernel's kept values;
  // the third must not overwrite what was handed out for the second.
  const char* probe[3] = {dos::GetEnvironment("PROBEA"), dos::GetEnvironment("PROBEB"),
                          dos::GetEnvironment("PROBEC")};
  Put("\r\nPROBE");
  for (const char* value : probe) {
    Put(" [");
    Put(value != nullptr ? value : "-");
    Put("]");
  }
  Put("\r\npath [");
  Put(dos::GetProgramPath());
  Put("]\r\ndrive ");
  const char letter = static_cast<char>('A' + dos::GetCurrentDrive());
  Put(&letter, 1);
  char cwd[64];
  int err = dos::GetCurrentDirectory(0, cwd);
  Put(" cwd [");
  Put(err == 0 ? cwd : "");
  Put("] drive Y: ");
  PutNumber(static_cast<uint32_t>(dos::GetCurrentDirectory(25, cwd)));
  Put("\r\n");
  Words words;
  Split(tail, words);
  if (words.word[0] != nullptr) ListMatches(words.word[0]);
  if (words.word[1] != nullptr) ReadFile(words.word[1]);
  dos::Exit(7);
}
