// The DOS services that orlix's runtime calls, shaped as int 21h offers them.
//
// Two kernels implement this header: host/ (the virtual DOS over POSIX, for
// `orlix` on Linux) and int21/ (the real DOS services, for orlix.com). The
// runtime in platform/dos/ reaches the system through nothing else.
//
// Every call that can fail returns 0 or a DOS error code (kErr...), as DOS
// returns the code in AX with the carry flag set. Paths are DOS paths: an
// optional drive letter and ":", components separated by "\\" or "/".
#pragma once

#include <stdint.h>

#include "platform/common/attributes.h"
#include "profile.h"

namespace orlix::dos {

using profile::FindRecord;

// DOS error codes.
inline constexpr int kErrInvalidFunction = 1;
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyOpenFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrInvalidHandle = 6;
inline constexpr int kErrArenaTrashed = 7;  // memory control blocks destroyed
inline constexpr int kErrNotEnoughMemory = 8;
inline constexpr int kErrInvalidAccess = 12;
inline constexpr int kErrInvalidData = 13;
inline constexpr int kErrInvalidDrive = 15;
inline constexpr int kErrCurrentDirectory = 16;  // removal of the current directory
inline constexpr int kErrNotSameDevice = 17;
inline constexpr int kErrNoMoreFiles = 18;
inline constexpr int kErrWriteProtect = 19;
inline constexpr int kErrWriteFault = 29;
inline constexpr int kErrFileExists = 80;

// Attribute bits of a directory entry and of a search's attribute word.
inline constexpr uint8_t kAttrReadOnly = attributes::kReadOnly;
inline constexpr uint8_t kAttrHidden = attributes::kHidden;
inline constexpr uint8_t kAttrSystem = attributes::kSystem;
inline constexpr uint8_t kAttrVolume = attributes::kVolume;
inline constexpr uint8_t kAttrDirectory = attributes::kDirectory;
inline constexpr uint8_t kAttrArchive = attributes::kArchive;

// Standard handles.
inline constexpr uint16_t kStdOut = 1;
inline constexpr uint16_t kStdErr = 2;

// AH=19h: the current drive, 0 for A:.
uint8_t GetCurrentDrive();

// AH=47h: the current directory of a drive (0 the current drive, 1 A:, ...),
// without drive and leading backslash, into 64 bytes: "" at the root,
// "WORK\\SUB" below it. kErrInvalidDrive for a drive that does not exist.
int GetCurrentDirectory(uint8_t drive, char out[64]);

// AH=1Ah: the record that find-first and find-next fill.
void SetTransferArea(FindRecord* record);

// AH=4Eh: the first entry that matches path (its last component may hold
// "*" and "?") and the attribute word; entries with the hidden, system or
// directory attribute are found only when the word holds that attribute.
// kErrFileNotFound, kErrPathNotFound or kErrNoMoreFiles when there is none.
// required names attributes that every entry found must have, as the
// long-name find-first (AX=714Eh) takes them in CH; it is a hint that the
// virtual DOS honours, so that it need not examine the entries it leaves
// out. Plain 4Eh has no such word, so DOS finds them all the same, and the
// caller tests the attributes of what it gets.
int FindFirst(const char* path, uint16_t attrib, uint8_t required = 0);

// AH=4Fh: the next entry of the search held in the transfer area's record.
// kErrNoMoreFiles at the end.
int FindNext();

// The fields of a find record that the program reads beyond the name and
// the attributes that a search's word looks at (hidden, system, directory),
// which are always exact.
inline constexpr uint8_t kFindSize = 1 << 0;        // size and sizeHigh
inline constexpr uint8_t kFindDateTime = 1 << 1;    // date and time
inline constexpr uint8_t kFindAttributes = 1 << 2;  // read-only and archive
inline constexpr uint8_t kFindAll = kFindSize | kFindDateTime | kFindAttributes;

// A hint with no DOS call of its own: the fields that the records of the
// searches from now on must carry. The virtual DOS leaves the others as they
// come where that spares it examining the entry (a host status call); DOS
// reads them all from the directory entry at no cost, so orlix.com makes
// no call. Until the first hint every field is carried.
void AdviseFindFields(uint8_t fields);

// AH=3Dh: opens a file; mode 0 reads.
int Open(const char* path, uint8_t mode, uint16_t& handle);
// AH=3Fh: reads up to count bytes; got is 0 at the end of the file.
int Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& got);
// AH=3Eh.
int Close(uint16_t handle);
// AH=40h. A full disk writes fewer bytes than count, with no error.
int Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& written);

// The command tail from the program segment prefix: its length (0-127) and
// text, which ends at the carriage return that DOS puts after it.
struct CommandTail {
  uint8_t length;
  const char* text;
};
CommandTail GetCommandTail();

// The value of a variable in the program's environment, or null. Names
// compare exactly, as DOS stores them.
const char* GetEnvironment(const char* name);

// The program's own path, as DOS 3 and later leave it after the environment;
// "" where there is none.
const char* GetProgramPath();

// AH=4Ch: ends the program with a return code.
[[noreturn]] void Exit(uint8_t code);

}  // namespace orlix::dos
