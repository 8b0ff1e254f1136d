// Standard output, standard error, exit and the text file, over DOS handles.
//
// Both standard streams are DOS text streams gathered in a buffer. Standard
// output goes to DOS in blocks of kOutBlock bytes, a few dozen listing lines
// per write. Standard error is written through at once, after standard
// output's pending text, so a report follows the lines listed before it.
#include "platform/common/textout.h"
#include "platform/dos/errors.h"
#include "platform/dos/kernel.h"
#include "platform/services.h"

namespace orlix::rt {
namespace {

// Hands a block to the handle, in pieces DOS can take. DOS says that a disk
// is full by writing fewer bytes than it was given, with no error; the
// block then counts as failed, and nothing more goes to the handle: a
// careful program writes no more to a full disk (DOSBox 0.74 stores a stray
// byte past the file's clusters for every second write after a short one,
// and soon dies of it).
bool WriteHandle(int handle, const char* bytes, size_t count) {
  while (count > 0) {
    const uint16_t piece = count > 0x8000 ? 0x8000 : static_cast<uint16_t>(count);
    uint16_t written = 0;
    const int rc = dos::Write(static_cast<uint16_t>(handle), bytes, piece, written);
    if (rc != 0) {
      SetDosError(rc);
      return false;
    }
    if (written != piece) {
      SetErrorNumber(kENOSPC);
      return false;
    }
    bytes += piece;
    count -= piece;
  }
  return true;
}

// Standard output's block lives in the data segment beside the stack, so it
// stays a few KB.
constexpr size_t kOutBlock = 4096;
constinit TextOutput<kOutBlock, WriteHandle, dos::kStdOut> gStdOut;
constinit TextOutput<512, WriteHandle, dos::kStdErr> gStdErr;

}  // namespace

bool WriteOut(std::string_view text) { return gStdOut.Write(text); }

bool FlushOut() { return gStdOut.Flush(); }

void WriteErr(std::string_view text) {
  gStdOut.Flush();
  gStdErr.Write(text);
  gStdErr.Flush();
}

void Exit(int status) {
  if (!gStdOut.Flush() && status == 0) status = 1;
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
