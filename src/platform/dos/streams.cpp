// Standard output, standard error, exit and the text file, over DOS handles.
//
// Both standard streams are DOS text streams (CR LF for every LF) gathered
// in a buffer. Standard output goes to DOS in blocks of kOutBlock bytes, a
// few dozen listing lines per write. Standard error is written through at
// once, after standard output's pending text, so a report follows the lines
// listed before it.
#include "platform/common/bstring.h"
#include "platform/common/textout.h"
#include "platform/dos/errors.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// Hands a block to the handle, in pieces DOS can take; stops when DOS
// writes nothing (a full disk) or fails, which the streams do not report.
void WriteHandle(int handle, const char* bytes, size_t count) {
  while (count > 0) {
    const uint16_t piece = count > 0x8000 ? 0x8000 : static_cast<uint16_t>(count);
    uint16_t written = 0;
    if (dos::Write(static_cast<uint16_t>(handle), bytes, piece, written) != 0 || written == 0)
      return;
    bytes += written;
    count -= written;
  }
}

// Standard output's block. It lives in the data segment beside the stack,
// so it stays a few KB.
constexpr size_t kOutBlock = 4096;

constinit char gOutBlock[kOutBlock]{};
constinit size_t gOutUsed = 0;

void FlushOut() {
  if (gOutUsed != 0) WriteHandle(dos::kStdOut, gOutBlock, gOutUsed);
  gOutUsed = 0;
}

// Copies bytes that hold no line feed into the block, writing it out each
// time it fills.
void PutRun(const char* bytes, size_t count) {
  while (count > 0) {
    if (gOutUsed == kOutBlock) FlushOut();
    const size_t room = kOutBlock - gOutUsed;
    const size_t piece = count < room ? count : room;
    __builtin_memcpy(gOutBlock + gOutUsed, bytes, piece);
    gOutUsed += piece;
    bytes += piece;
    count -= piece;
  }
}

constinit TextOutput gStdErr(WriteHandle, dos::kStdErr);

// The first newline in [p, end), or end.
const char* FindNewline(const char* p, const char* end) {
  const char* const lf = bytes::Find(p, static_cast<size_t>(end - p), '\n');
  return lf != nullptr ? lf : end;
}

// Stores a run of count bytes without a line feed and CR LF after it, which
// the block has room for.
void StoreLine(const char* run, size_t count) {
  char* to = gOutBlock + gOutUsed;
  bytes::Copy(to, run, count);
  to[count] = '\r';
  to[count + 1] = '\n';
  gOutUsed += count + 2;
}

// Stores text, when it ends in a line feed (its only one, as the caller
// knows) and fits the block with its CR LF; false, storing nothing, when not.
bool StoreWholeLine(std::string_view text) {
  const size_t n = text.size();
  if (n == 0 || text[n - 1] != '\n' || n + 1 > kOutBlock - gOutUsed) return false;
  StoreLine(text.data(), n - 1);
  return true;
}

}  // namespace

// Each run up to a line feed is copied whole; the line feed goes out as
// CR LF. A run that ends in a line feed and fits the block with its CR LF,
// as a listing line does, is stored in one piece; a text that is one such
// line, as most are, is stored so at once.
void WriteOut(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && end[-1] == '\n' && FindNewline(p, end - 1) == end - 1 &&
      StoreWholeLine(text))
    return;
  while (p != end) {
    const char* lf = FindNewline(p, end);
    const size_t run = static_cast<size_t>(lf - p);
    if (lf != end && run + 2 <= kOutBlock - gOutUsed) {
      StoreLine(p, run);
    } else {
      PutRun(p, run);
      if (lf == end) return;
      PutRun("\r\n", 2);
    }
    p = lf + 1;
  }
}

// A line that ends in its line feed and fits the block is stored at once;
// any other text goes as WriteOut takes it.
void WriteOutLine(std::string_view text) {
  if (!StoreWholeLine(text)) WriteOut(text);
}

void WriteErr(std::string_view text) {
  FlushOut();
  gStdErr.Write(text);
  gStdErr.Flush();
}

void Exit(int status) {
  FlushOut();
  gStdErr.Flush();
  dos::Exit(static_cast<uint8_t>(status & 0xFF));
}

bool TextFile::Open(const char* path) {
  Close();
  uint16_t handle = 0;
  const int rc = dos::Open(path, 0, handle);
  if (rc != 0) {
    SetDosError(rc);
    return false;
  }
  handle_ = handle;
  open_ = true;
  eof_ = false;
  failed_ = false;
  pos_ = 0;
  len_ = 0;
  return true;
}

// A read of 0 bytes is the end of the file; a failed read ends it too and
// is remembered, so the caller can tell a cut file from a whole one.
bool TextFile::Fill() {
  if (!open_) {
    eof_ = true;
    return false;
  }
  uint16_t got = 0;
  const int rc = dos::Read(static_cast<uint16_t>(handle_), buf_, sizeof buf_, got);
  if (rc != 0) {
    SetDosError(rc);
    failed_ = true;
    eof_ = true;
    return false;
  }
  if (got == 0) {
    eof_ = true;
    return false;
  }
  pos_ = 0;
  len_ = got;
  return true;
}

void TextFile::Close() {
  if (!open_) return;
  dos::Close(static_cast<uint16_t>(handle_));
  open_ = false;
}

}  // namespace orlix::rt
