// Directory streams and the wildcard search, over find-first and find-next.
//
// Several searches are open at once (one stream per level of descent, and
// the subdirectory search's own), and DOS keeps only one transfer area, so
// every call points the transfer area at its own record before it searches.
#include "common/bstring.h"
#include "errors.h"
#include "kernel.h"
#include "services.h"

namespace orlix::rt {
namespace {

// Every entry a stream yields: read-only, hidden, system and directories.
constexpr uint16_t kStreamAttributes =
    dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;

// DOS takes a search path of at most 127 characters.
constexpr size_t kSearchText = 128;

// The name DOS stores is at most 12 characters; the record's last byte is
// kept a terminator whatever a kernel leaves there.
const char* Terminated(FindRecord& rec) {
  rec.name[sizeof rec.name - 1] = '\0';
  return rec.name;
}

constexpr bool EndsInSeparator(std::string_view path) {
  if (path.empty()) return true;
  const char c = path.back();
  return c == ':' || c == '\\' || c == '/';
}

// A mask that holds the volume bit (0x7FFF does) makes DOS report the
// disk's volume label too. A label is no entry of the directory: it has no
// status and no path, so the search passes over it.
bool IsVolumeLabel(const FindRecord& rec) { return (rec.attrib & dos::kAttrVolume) != 0; }

}  // namespace

// The search is path + "\\*.*", or path + "*.*" where the path already ends
// in a separator or a drive designator (or is empty). A search text that
// would outgrow DOS's limit fails the open rather than being cut.
bool DirStream::Open(const char* path) {
  Close();
  const std::string_view dir(path);
  BoundedString<kSearchText> search;
  if (!search.Append(dir) || !search.Append(EndsInSeparator(dir) ? "*.*" : "\\*.*")) {
    SetErrorNumber(kENAMETOOLONG);
    return false;
  }
  dos::SetTransferArea(&rec_);
  const int rc = dos::FindFirst(search.c_str(), kStreamAttributes);
  if (rc != 0) {
    SetDosError(rc);
    return false;
  }
  open_ = true;
  pending_ = true;
  return true;
}

// The first entry came with the open; every later one is a find-next on
// this stream's own record. The end and a failure both end the stream.
const char* DirStream::Read() {
  if (!open_) return nullptr;
  if (pending_) {
    pending_ = false;
    return Terminated(rec_);
  }
  dos::SetTransferArea(&rec_);
  const int rc = dos::FindNext();
  if (rc != 0) {
    if (rc != dos::kErrNoMoreFiles) SetDosError(rc);
    open_ = false;
    return nullptr;
  }
  return Terminated(rec_);
}

// DOS keeps no state of a search that needs releasing.
void DirStream::Close() {
  open_ = false;
  pending_ = false;
}

int WildSearch::First(const char* pattern, unsigned attrib) {
  Close();
  rec_.name[0] = '\0';
  dos::SetTransferArea(&rec_);
  const int rc = dos::FindFirst(pattern, static_cast<uint16_t>(attrib));
  if (rc != 0) {
    SetDosError(rc);
    return -1;
  }
  Terminated(rec_);
  open_ = true;
  return IsVolumeLabel(rec_) ? Next() : 0;
}

int WildSearch::Next() {
  if (!open_) return -1;
  do {
    dos::SetTransferArea(&rec_);
    const int rc = dos::FindNext();
    if (rc != 0) {
      if (rc != dos::kErrNoMoreFiles) SetDosError(rc);
      open_ = false;
      return -1;
    }
    Terminated(rec_);
  } while (IsVolumeLabel(rec_));
  return 0;
}

const char* WildSearch::Name() const { return rec_.name; }

void WildSearch::Close() { open_ = false; }

}  // namespace orlix::rt
