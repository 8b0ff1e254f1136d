// The status of a folder's entries. Asking the host makes host calls only,
// so any thread may ask; what it tells is turned into DOS's terms on the
// program's own thread.
#include "platform/dos/host/status.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/dos/host/sidebyside.h"
#include "platform/dos/host/stamps.h"

namespace orlix::vdos {
namespace {

// What a host status tells that a find record or the folder cache uses.
struct Told {
  mode_t mode = 0;
  off_t size = 0;
  time_t mtime = 0;
  DevIno id;
};

Told TellOf(const struct stat& st) {
  return {st.st_mode, st.st_size, st.st_mtime, {st.st_dev, st.st_ino}};
}

// What a host entry's name and type alone say of its attributes, and so of
// whether a search admits it: directory or archive, and hidden for a name
// that begins with a dot.
uint8_t AttributesOf(std::string_view hostName, bool isDir) {
  uint8_t attrib = isDir ? dos::kAttrDirectory : dos::kAttrArchive;
  if (!hostName.empty() && hostName[0] == '.') attrib |= dos::kAttrHidden;
  return attrib;
}

EntryInfo InfoOf(std::string_view hostName, const Told& st, bool isDir) {
  EntryInfo info;
  info.attrib = AttributesOf(hostName, isDir);
  if ((st.mode & S_IWUSR) == 0) info.attrib |= dos::kAttrReadOnly;
  info.size = isDir ? 0 : static_cast<uint64_t>(st.size);
  const DosClock clock = DosStamp(st.mtime);
  info.date = clock.date;
  info.time = clock.time;
  return info;
}

// What the host tells of one entry: its own status, and for a symlink
// whether what it leads to could be examined, and that status.
struct HostStatus {
  int error = 0;  // the host's error when the entry cannot be examined
  bool followed = false;
  Told own;
  Told target;
};

// How many entries the host was asked the status of since the last Reset,
// counted on the program's own thread.
uint64_t gStatusCalls = 0;

void AskHost(int dirFd, const char* name, HostStatus& out) {
  out.error = 0;
  out.followed = false;
  struct stat st;
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    out.error = errno;
    return;
  }
  out.own = TellOf(st);
  if (!S_ISLNK(st.st_mode)) return;
  out.followed = fstatat(dirFd, name, &st, 0) == 0;
  if (out.followed) out.target = TellOf(st);
}

// One host entry of a folder, from its status. A symlink shows what it
// leads to, except a broken one and a directory link into the folder's own
// chain, which show as files of size 0 with the link's own time. An entry
// that cannot be examined at all still shows its name to a search of its
// folder, but a lookup of it by name fails with access denied, so that its
// status is never made up.
// Returns the host's error when the entry cannot be examined, else 0.
int ShowStatus(std::string_view host, const std::vector<DevIno>& chain, const HostStatus& h,
               Entry& e) {
  if (h.error != 0) {
    e.info = InfoOf(host, {}, false);  // size 0, the first DOS date
    e.statusError = dos::kErrAccessDenied;
    return h.error;
  }
  const Told* st = &h.own;
  if (S_ISLNK(h.own.mode)) {
    const bool loops = h.followed && S_ISDIR(h.target.mode) &&
                       std::find(chain.begin(), chain.end(), h.target.id) != chain.end();
    if (!h.followed || loops) {
      e.info = InfoOf(host, h.own, false);
      e.info.size = 0;
      return 0;
    }
    st = &h.target;
  }
  e.isDir = S_ISDIR(st->mode);
  e.target = st->id;
  e.info = InfoOf(host, *st, e.isDir);
  return 0;
}

// ShowStatus over an entry whose status waited: what the folder read told
// of it is dropped first.
int Settle(std::string_view host, const std::vector<DevIno>& chain, const HostStatus& h,
           Entry& e) {
  e.pending = false;
  e.isDir = false;
  e.info = EntryInfo();
  e.statusError = 0;
  return ShowStatus(host, chain, h, e);
}

// An entry that cannot be examined now shows as a file of size 0 with the
// first DOS date, as one that could not be examined when its folder was
// read; one that is gone since is no longer there: searches pass it by and
// a lookup does not find it.
void SettleWaiting(const Folder& folder, Entry& e, const HostStatus& h) {
  if (Settle(e.hostName, folder.chain, h, e) == ENOENT) e.statusError = dos::kErrFileNotFound;
}

// What the host told of one entry of a batch, with the mark that says it
// is there, on a line of the cache of its own: the thread that waits for an
// entry reads the line that one worker writes, and no other.
struct alignas(64) Slot {
  HostStatus told;
  std::atomic<bool> ready{false};
};

// The batch under way: the entries whose statuses are being taken side by
// side, their host names, and a slot for each. The workers touch nothing
// else (no entry, no folder), so the program's thread settles the entries
// whose statuses have come while the rest are still asked for; the batch
// is finished and its entries settled before their folder lets its
// entries, names or descriptor go.
// A descriptor that threads share makes each of their status calls count
// the one open folder in and out, a count the threads pass to each other;
// so each worker asks through a descriptor of its own, opened on the
// folder's at its first call of the batch (-2 where that failed, and the
// folder's serves).
struct Batch {
  bool underWay = false;
  const Folder* folder = nullptr;
  int fd = -1;
  std::vector<Entry*> entries;
  std::vector<const char*> names;
  std::unique_ptr<Slot[]> slots;
  size_t slotCount = 0;
  int own[kMostThreads];

  Batch() {
    for (int& mine : own) mine = -1;
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  // The last batch of a program that ends without letting its folders go.
  ~Batch() { Finish(); }

  void Finish();
};

// Made when first used, so that it is gone before the folders and the
// workers are.
Batch& TheBatch() {
  static Batch batch;
  return batch;
}

// How far ahead a worker fetches what its later calls read and write.
constexpr size_t kFetchAhead = 8;

void AskOne(void* context, size_t i, unsigned thread) {
  Batch& b = *static_cast<Batch*>(context);
  int fd = b.fd;
  if (thread != 0) {
    int& own = b.own[thread];
    if (own == -1) {
      own = openat(b.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (own < 0) own = -2;
    }
    if (own >= 0) fd = own;
  }
  // The name and the slot a few calls on, fetched while this call runs:
  // the program's thread wrote the one and read the other last.
  if (i + kFetchAhead < b.entries.size()) {
    __builtin_prefetch(b.names[i + kFetchAhead]);
    __builtin_prefetch(&b.slots[i + kFetchAhead], 1);
  }
  Slot& slot = b.slots[i];
  AskHost(fd, b.names[i], slot.told);
  slot.ready.store(true, std::memory_order_release);
}

// The entries a thread takes at a time, neighbours in the folder: enough
// that two threads seldom examine neighbouring entries at once, which costs
// each of them more, and that a worker is woken only for a batch with work
// to spare for it; few enough that a folder of the common size is shared
// among all the threads.
constexpr size_t kRun = 128;

// A moment's wait in a loop that watches another thread's write: the
// processor's pause, where it has one, spares the other thread's core.
inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// An entry of the batch under way, once what the host told of it has come:
// the calls not taken yet are made here meanwhile, and where every call is
// taken, this thread waits for the worker that makes the entry's.
void AwaitStatus(Batch& b, Entry& e) {
  const size_t slot = e.slot;
  for (unsigned tries = 0; !b.slots[slot].ready.load(std::memory_order_acquire);) {
    if (HelpSideBySide()) continue;
    if (++tries < 64) {
      PauseBriefly();
    } else {
      sched_yield();
    }
  }
  e.asked = false;
  SettleWaiting(*b.folder, e, b.slots[slot].told);
}

void Batch::Finish() {
  if (!underWay) return;
  FinishSideBySide();
  for (Entry* e : entries) {
    if (e->asked) AwaitStatus(*this, *e);
  }
  for (int& mine : own) {
    if (mine >= 0) close(mine);
    mine = -1;
  }
  underWay = false;
}

// Publishes the batch of the pending entries from `from` on that `wanted`
// chooses (the one at `from` whatever it is).
void AskAhead(Folder& folder, size_t from, bool (*wanted)(const Entry&, const void*),
              const void* context) {
  Batch& b = TheBatch();
  b.Finish();
  b.entries.clear();
  b.names.clear();
  for (size_t i = from; i < folder.entries.size() && b.entries.size() < kAhead; ++i) {
    Entry& e = folder.entries[i];
    if (!e.pending || (i != from && !wanted(e, context))) continue;
    e.asked = true;
    e.slot = static_cast<uint32_t>(b.entries.size());
    b.entries.push_back(&e);
    b.names.push_back(e.hostName.data());
  }
  const size_t n = b.entries.size();
  gStatusCalls += n;
  if (b.slotCount < n) {
    b.slots = std::make_unique<Slot[]>(n);
    b.slotCount = n;
  }
  for (size_t i = 0; i < n; ++i) b.slots[i].ready.store(false, std::memory_order_relaxed);
  b.folder = &folder;
  b.fd = folder.fd;
  b.underWay = true;
  StartSideBySide(n, kRun, AskOne, &b);
}

}  // namespace

bool TypeFromRead(unsigned char type, std::string_view host, Entry& e) {
  if (type == DT_UNKNOWN || type == DT_LNK) return false;
  e.isDir = type == DT_DIR;
  e.pending = true;
  e.info.attrib = AttributesOf(host, e.isDir);
  return true;
}

int ReadEntry(int dirFd, const char* name, std::string_view host, const std::vector<DevIno>& chain,
              Entry& e) {
  ++gStatusCalls;
  HostStatus h;
  AskHost(dirFd, name, h);
  return ShowStatus(host, chain, h, e);
}

int Examine(int dirFd, std::string_view host, const std::vector<DevIno>& chain, Entry& e) {
  ++gStatusCalls;
  HostStatus h;
  AskHost(dirFd, host.data(), h);
  return Settle(host, chain, h, e);
}

void TakeWaitingStatus(Folder& folder, Entry& e) {
  if (e.asked) AwaitStatus(TheBatch(), e);
  if (!e.pending) return;
  ++gStatusCalls;
  HostStatus h;
  AskHost(folder.fd, e.hostName.data(), h);
  SettleWaiting(folder, e, h);
}

void TakeStatusesAhead(Folder& folder, size_t from, bool (*wanted)(const Entry&, const void*),
                       const void* context) {
  Entry& e = folder.entries[from];
  if (!e.asked) AskAhead(folder, from, wanted, context);
  AwaitStatus(TheBatch(), e);
}

void FinishStatuses() { TheBatch().Finish(); }

void FinishStatusesOf(const Folder& folder) {
  Batch& b = TheBatch();
  if (b.underWay && b.folder == &folder) b.Finish();
}

uint64_t StatusCalls() { return gStatusCalls; }

void ResetStatusCalls() { gStatusCalls = 0; }

}  // namespace orlix::vdos
