// Host calls side by side: the status calls of a folder's entries, which
// are most of a listing's time where each one costs a trip into the host's
// kernel, run on this thread and a few workers at once. Only the host calls
// run there; whatever they tell is turned into DOS's terms afterwards, on
// the program's own thread, so nothing of the kernel's state is shared.
//
// The workers start the first time there is work for them and wait for the
// next batch between batches; a batch is handed out a few indices at a time
// from one counter, so a slow call holds up no one else's, to this thread
// and to as many workers as it has work for.
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dos/host/sidebyside.h"

namespace orlix::vdos {
namespace {

// A worker makes status calls and nothing else.
constexpr size_t kWorkerStack = 256 * 1024;

// Indices taken at a time: enough to keep the counter cold, few enough to
// share a batch out evenly.
constexpr size_t kRun = 8;

// The processors this process may run on (a CPU set limits them, as
// taskset and containers do), else those the machine has.
unsigned Processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

using Work = void (*)(void*, size_t, unsigned);

// A batch is published under the mutex and then shared out through one
// word: the batch's number above, the next index to take below. A worker
// that comes late, after the batch it was woken for has ended, finds
// another number there and takes nothing of the batch that follows unless
// it was woken for that one too; so the caller waits only for the calls to
// be made, never for the workers to check in, and wakes no more of them
// than the batch can keep busy.
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (pthread_t t : workers_) pthread_join(t, nullptr);
  }

  void Run(size_t count, size_t perThread, Work work, void* context) {
    if (count == 0) return;
    Start();
    const size_t shares = perThread == 0 ? count : count / perThread;
    const size_t helpers = std::min(workers_.size(), shares > 0 ? shares - 1 : 0);
    if (helpers == 0) {
      for (size_t i = 0; i < count; ++i) work(context, i, 0);
      return;
    }
    uint32_t batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch = ++batch_;
      work_ = work;
      context_ = context;
      count_ = count;
      done_.store(0, std::memory_order_relaxed);
      spare_ = helpers;
      next_.store(uint64_t{batch} << 32, std::memory_order_relaxed);
    }
    if (helpers == workers_.size()) {
      wake_.notify_all();
    } else {
      for (size_t i = 0; i < helpers; ++i) wake_.notify_one();
    }
    Share(batch, work, context, count, 0);
    if (done_.load(std::memory_order_acquire) == count) return;
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [&] { return done_.load(std::memory_order_acquire) == count; });
  }

 private:
  struct Worker {
    Pool* pool;
    unsigned thread;
  };

  // A worker that cannot be started (a limit on threads, say) leaves the
  // work to those that can, down to this thread alone.
  void Start() {
    if (started_) return;
    started_ = true;
    const unsigned threads = std::min(Processors(), kMostThreads);
    pthread_attr_t attr;
    if (threads < 2 || pthread_attr_init(&attr) != 0) return;
    pthread_attr_setstacksize(&attr, kWorkerStack);
    for (unsigned i = 1; i < threads; ++i) {
      slots_[i] = Worker{this, i};
      pthread_t id;
      if (pthread_create(&id, &attr, Serve, &slots_[i]) != 0) break;
      workers_.push_back(id);
    }
    pthread_attr_destroy(&attr);
  }

  // Takes kRun indices at a time of the batch numbered batch until none is
  // left, or until the word holds another batch's number.
  void Share(uint32_t batch, Work work, void* context, size_t count, unsigned thread) {
    for (;;) {
      uint64_t word = next_.load(std::memory_order_relaxed);
      size_t from;
      do {
        from = static_cast<uint32_t>(word);
        if (word >> 32 != batch || from >= count) return;
      } while (!next_.compare_exchange_weak(word, word + kRun, std::memory_order_relaxed));
      const size_t to = std::min(count, from + kRun);
      for (size_t i = from; i < to; ++i) work(context, i, thread);
      const size_t done = done_.fetch_add(to - from, std::memory_order_acq_rel) + (to - from);
      if (done == count && thread != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_.notify_one();
      }
    }
  }

  static void* Serve(void* slot) {
    const Worker& w = *static_cast<Worker*>(slot);
    w.pool->Serve(w.thread);
    return nullptr;
  }

  void Serve(unsigned thread) {
    uint32_t seen = 0;
    for (;;) {
      Work work;
      void* context;
      size_t count;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || (batch_ != seen && spare_ > 0); });
        if (stopping_) return;
        seen = batch_;
        --spare_;
        work = work_;
        context = context_;
        count = count_;
      }
      Share(seen, work, context, count, thread);
    }
  }

  bool started_ = false;
  std::vector<pthread_t> workers_;
  Worker slots_[kMostThreads] = {};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable ended_;
  bool stopping_ = false;
  uint32_t batch_ = 0;  // the number of the batch published last
  size_t spare_ = 0;    // workers it still wants
  Work work_ = nullptr;
  void* context_ = nullptr;
  size_t count_ = 0;
  std::atomic<uint64_t> next_{0};  // the batch's number, and the next index
  std::atomic<size_t> done_{0};    // calls of the batch made
};

Pool gPool;

}  // namespace

void RunSideBySide(size_t count, size_t perThread, void (*work)(void*, size_t, unsigned),
                   void* context) {
  gPool.Run(count, perThread, work, context);
}

}  // namespace orlix::vdos
