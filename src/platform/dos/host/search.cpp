// Find-first and find-next of the virtual DOS.
//
// A search's whole state lives in the reserved bytes of its own find
// record, as DOS keeps it, so that any number of searches can be under way
// at once: the folder's cache id, the index of the next entry to try, the
// attribute byte, the pattern in its 8 + 3 form and the tag of the search's
// hold on its folder. The hold keeps the folder's entries in memory until
// the search reaches its end, or a new search starts in the same record; a
// search whose hold was let go (or a record the kernel did not fill) goes on
// all the same, over the folder read again.
//
// A folder's entries, as a search sees them: "." and ".." first, except in a
// drive's root, then the host entries in ascending order of DOS names.
#include <string.h>

#include <optional>

#include "platform/common/pathsplit.h"
#include "platform/dos/host/drives.h"
#include "platform/dos/host/folderread.h"
#include "platform/dos/host/folders.h"
#include "platform/dos/host/lookup.h"
#include "platform/dos/host/search.h"
#include "platform/dos/host/status.h"

namespace orlix::vdos {
namespace {

// Layout of FindRecord::reserved.
constexpr size_t kFolderAt = 0;   // uint32 folder id, kNoFolder once ended
constexpr size_t kNextAt = 4;     // uint32 index of the next entry to try
constexpr size_t kAttribAt = 8;   // the attribute bits the search uses
constexpr size_t kPatternAt = 9;  // 11 bytes of the pattern's FCB form
constexpr size_t kTagAt = 20;     // the tag of the hold
static_assert(kTagAt + 1 <= sizeof(dos::FindRecord::reserved));

// The attribute word's bits that a search looks at, and beside them, in
// bits DOS gives no meaning, whether the pattern matches every name (as
// *.* does, which spares matching each one) and whether every entry found
// must be a directory.
constexpr uint8_t kWordBits = 0x3F;
constexpr uint8_t kEveryName = 0x40;
constexpr uint8_t kOnlyDirectories = 0x80;

// The record the kernel's searches write into (DOS's transfer area).
dos::FindRecord* gTransfer = nullptr;

// The fields of a find record that the program reads (AdviseFindFields).
uint8_t gFindFields = dos::kFindAll;

// Whether a record must carry what only the entry's status tells: its size,
// its date and time, its read-only bit. Its name, and whether it is hidden
// or a directory, the folder read has told already.
bool RecordsNeedStatus() { return gFindFields != 0; }

struct SearchState {
  uint32_t folder = kNoFolder;
  uint32_t next = 0;
  uint8_t attrib = 0;  // kWordBits of the word, and kOnlyDirectories
  Fcb pattern{};
  uint8_t tag = 0;
};

// A search's state, kept in the reserved bytes of its own record.
void WriteSearchState(dos::FindRecord& rec, const SearchState& st) {
  memcpy(rec.reserved + kFolderAt, &st.folder, sizeof st.folder);
  memcpy(rec.reserved + kNextAt, &st.next, sizeof st.next);
  rec.reserved[kAttribAt] = st.attrib;
  memcpy(rec.reserved + kPatternAt, st.pattern.data(), st.pattern.size());
  rec.reserved[kTagAt] = st.tag;
}

SearchState ReadSearchState(const dos::FindRecord& rec) {
  SearchState st;
  memcpy(&st.folder, rec.reserved + kFolderAt, sizeof st.folder);
  memcpy(&st.next, rec.reserved + kNextAt, sizeof st.next);
  st.attrib = rec.reserved[kAttribAt];
  memcpy(st.pattern.data(), rec.reserved + kPatternAt, st.pattern.size());
  st.tag = rec.reserved[kTagAt];
  return st;
}

// Marks the record's search ended, letting go of its hold if it had one.
void EndSearch(dos::FindRecord& rec) {
  const SearchState st = ReadSearchState(rec);
  if (st.folder != kNoFolder && IsFolder(st.folder)) LetGo(st.folder, st.tag);
  SearchState ended;
  WriteSearchState(rec, ended);
}

// An entry by its index in the folder as a search sees it.
struct Seen {
  const char* name;
  size_t length;
  const Fcb* fcb;
  const EntryInfo* info;
};

const Fcb kDotFcb = NameFcb(".");
const Fcb kDotDotFcb = NameFcb("..");
const Fcb kEveryNameFcb = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};

size_t SeenCount(const Folder& f) { return f.entries.size() + (f.isRoot ? 0 : 2); }

Seen SeenAt(const Folder& f, size_t index) {
  if (!f.isRoot) {
    if (index == 0) return {".", 1, &kDotFcb, &f.self};
    if (index == 1) return {"..", 2, &kDotDotFcb, &f.parent};
    index -= 2;
  }
  const Entry& e = f.entries[index];
  return {e.dosName.c_str(), e.dosName.size(), &e.fcb, &e.info};
}

// Ordinary entries (archive, read-only) are always found; an entry with the
// hidden, system or directory attribute only when the word holds every
// such attribute it has. There are no volume labels to find.
bool Admits(uint8_t entryAttrib, uint16_t word) {
  constexpr uint8_t kSpecial = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;
  return (entryAttrib & kSpecial & ~word) == 0;
}

void Fill(dos::FindRecord& rec, const Seen& seen) {
  rec.attrib = seen.info->attrib;
  rec.time = seen.info->time;
  rec.date = seen.info->date;
  rec.size = static_cast<uint32_t>(seen.info->size);
  rec.sizeHigh = static_cast<uint32_t>(seen.info->size >> 32);
  const size_t n = seen.length < sizeof rec.name - 1 ? seen.length : sizeof rec.name - 1;
  memcpy(rec.name, seen.name, n);
  memset(rec.name + n, 0, sizeof rec.name - n);
}

// Whether an entry is a directory, as far as the folder read tells it: an
// entry whose status waits has its type from the read.
bool IsDirectory(const Folder& f, size_t index, const Seen& seen) {
  const size_t dots = f.isRoot ? 0 : 2;
  if (index < dots) return true;
  const Entry& e = f.entries[index - dots];
  return e.pending ? e.isDir : (seen.info->attrib & dos::kAttrDirectory) != 0;
}

// Whether the search hands out an entry of these attributes, this 8 + 3
// name and this type.
bool Chooses(const SearchState& st, uint8_t attrib, const Fcb& fcb, bool isDir) {
  if (!Admits(attrib, st.attrib)) return false;
  if ((st.attrib & kEveryName) == 0 && !FcbMatches(st.pattern, fcb)) return false;
  return (st.attrib & kOnlyDirectories) == 0 || isDir;
}

// Whether a search would hand out an entry whose status waits, as far as
// the folder read tells.
bool Wanted(const Entry& e, const void* context) {
  return Chooses(*static_cast<const SearchState*>(context), e.info.attrib, e.fcb, e.isDir);
}

// Tries the entries from st.next on and fills the record with the first
// that matches; the record keeps where to go on, and the search holds its
// folder until it ends. A search for directories alone passes other
// entries by before their status is taken, which is what it spares; and
// where the program reads nothing of a record that only the status tells,
// an entry whose status waits is handed out as the folder read told it, and
// its status still waits (a lookup, or a descent into it, takes it).
int Advance(dos::FindRecord& rec, SearchState st, bool held) {
  Folder& f = LoadedFolder(st.folder);
  const size_t dots = f.isRoot ? 0 : 2;
  for (size_t count = SeenCount(f); st.next < count;) {
    const size_t index = st.next++;
    const Seen seen = SeenAt(f, index);
    if (!Chooses(st, seen.info->attrib, *seen.fcb, IsDirectory(f, index, seen))) continue;
    if (index >= dots) {
      Entry& e = f.entries[index - dots];
      if (e.pending && RecordsNeedStatus()) {
        // Its status, and that of the entries after it that the search will
        // hand out, taken at once; then the entry is tried again with what
        // its status shows.
        TakeStatusesAhead(f, index - dots, Wanted, &st);
        --st.next;
        continue;
      }
      if (e.statusError == dos::kErrFileNotFound) continue;  // gone since the folder was read
    }
    Fill(rec, seen);
    if (!held) st.tag = HoldFolder(st.folder);
    WriteSearchState(rec, st);
    return 0;
  }
  if (held) LetGo(st.folder, st.tag);
  WriteSearchState(rec, SearchState());
  return dos::kErrNoMoreFiles;
}

// A name without wildcards: one lookup, "." and ".." included; the search
// ends with it.
int FindOne(dos::FindRecord& rec, Folder& f, const Fcb& pattern, uint16_t attrib) {
  EndSearch(rec);
  long index = -1;
  if (pattern == kDotFcb || pattern == kDotDotFcb) {
    if (!f.isRoot) index = pattern == kDotFcb ? 0 : 1;
  } else {
    index = FindEntry(f, pattern);
    if (index >= 0) TakeWaitingStatus(f, f.entries[static_cast<size_t>(index)]);
    if (index >= 0 && f.entries[static_cast<size_t>(index)].statusError != 0)
      return f.entries[static_cast<size_t>(index)].statusError;
    if (index >= 0 && !f.isRoot) index += 2;
  }
  if (index < 0) return dos::kErrFileNotFound;
  const Seen seen = SeenAt(f, static_cast<size_t>(index));
  if (!Admits(seen.info->attrib, attrib)) return dos::kErrFileNotFound;
  Fill(rec, seen);
  return 0;
}

}  // namespace

void ResetSearches() {
  gTransfer = nullptr;
  gFindFields = dos::kFindAll;
}

}  // namespace orlix::vdos

namespace orlix::dos {

void SetTransferArea(FindRecord* record) {
  vdos::EnsureKernelReady();
  vdos::gTransfer = record;
}

// A directory part that cannot be followed is "path not found", an invalid
// drive included, as DOS's find-first reports it. No match is "file not
// found" for a plain name and "no more files" for a pattern, a name with a
// second dot, which names nothing, included.
int FindFirst(const char* path, uint16_t attrib, uint8_t required) {
  vdos::EnsureKernelReady();
  if (vdos::gTransfer == nullptr || path == nullptr) return kErrInvalidFunction;
  FindRecord& rec = *vdos::gTransfer;
  vdos::EndSearch(rec);
  vdos::Located at;
  if (const int rc = vdos::Locate(path, at); rc != 0) return rc;
  vdos::Folder& f = vdos::LoadedFolder(at.folder);
  const bool wild = pathsplit::HasWildcard(at.last);
  const std::optional<vdos::Fcb> pattern = vdos::PatternFcb(at.last);
  if (!pattern) return wild ? kErrNoMoreFiles : kErrFileNotFound;
  if (!wild) return vdos::FindOne(rec, f, *pattern, attrib);
  vdos::SearchState st;
  st.folder = at.folder;
  st.attrib = static_cast<uint8_t>(attrib & vdos::kWordBits);
  if ((required & kAttrDirectory) != 0) st.attrib |= vdos::kOnlyDirectories;
  st.pattern = *pattern;
  if (st.pattern == vdos::kEveryNameFcb) st.attrib |= vdos::kEveryName;
  return vdos::Advance(rec, st, false);
}

void AdviseFindFields(uint8_t fields) {
  vdos::EnsureKernelReady();
  vdos::gFindFields = fields & kFindAll;
}

int FindNext() {
  vdos::EnsureKernelReady();
  if (vdos::gTransfer == nullptr) return kErrNoMoreFiles;
  const vdos::SearchState st = vdos::ReadSearchState(*vdos::gTransfer);
  if (st.folder == vdos::kNoFolder || !vdos::IsFolder(st.folder)) return kErrNoMoreFiles;
  return vdos::Advance(*vdos::gTransfer, st, vdos::HoldIsLive(st.folder, st.tag));
}

}  // namespace orlix::dos
