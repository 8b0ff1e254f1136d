#include "platform/dos/handedout.h"

#include <stdint.h>

#include "platform/common/pathsplit.h"

namespace orlix::rt::handedout {
namespace {

// The searches whose directory part is kept, one per level of descent: a
// path of at most 79 characters has fewer than 40 levels.
constexpr int kSearches = 40;
// The bytes the kept directory parts share. One DOS search text is at most
// 127 characters; nested searches share the text of the one below.
constexpr size_t kText = 160;

// A search's directory part is gText[start, start + length). The ends grow
// from the bottom of the stack to its top, so the top's end is where the
// text in use ends.
struct Kept {
  const FindRecord* record;  // null: closed while a later search stays open
  uint8_t start;
  uint8_t length;
};

constinit Kept gKept[kSearches]{};
constinit int gCount = 0;
constinit char gText[kText]{};
// The record of the entry handed out last; null: none is remembered.
constinit const FindRecord* gLast = nullptr;

size_t TextEnd() {
  if (gCount == 0) return 0;
  return size_t{gKept[gCount - 1].start} + gKept[gCount - 1].length;
}

// The slot of record, searched from the top, where the latest search is.
int Find(const FindRecord& record) {
  for (int i = gCount; i-- > 0;)
    if (gKept[i].record == &record) return i;
  return -1;
}

}  // namespace

void Opened(const FindRecord& record, std::string_view searchText) {
  Closed(record);
  const std::string_view dir = pathsplit::SearchDirectoryPart(searchText);
  if (gCount == kSearches) return;
  size_t start = TextEnd();
  size_t shared = 0;
  if (gCount > 0) {
    const Kept& top = gKept[gCount - 1];
    const std::string_view below(gText + top.start, top.length);
    if (dir.size() >= below.size() && std::string_view(dir.data(), below.size()) == below) {
      start = top.start;
      shared = top.length;
    }
  }
  if (start + dir.size() > kText) return;
  for (size_t i = shared; i < dir.size(); ++i) gText[start + i] = dir[i];
  gKept[gCount++] = Kept{&record, static_cast<uint8_t>(start), static_cast<uint8_t>(dir.size())};
}

// The record's directory part is looked up only when a status call asks:
// an entry is handed out far more often than asked about by its path.
void HandedOut(const FindRecord& record) { gLast = &record; }

void Closed(const FindRecord& record) {
  if (gLast == &record) gLast = nullptr;
  const int i = Find(record);
  if (i < 0) return;
  gKept[i].record = nullptr;
  while (gCount > 0 && gKept[gCount - 1].record == nullptr) --gCount;
}

const FindRecord* Lookup(const char* path) {
  if (gLast == nullptr) return nullptr;
  const int i = Find(*gLast);
  if (i < 0) return nullptr;
  const std::string_view dir(gText + gKept[i].start, gKept[i].length);
  return pathsplit::NamesSearchEntry(path, dir, gLast->name) ? gLast : nullptr;
}

}  // namespace orlix::rt::handedout
