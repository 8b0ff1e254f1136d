// Host calls side by side: the status calls of a folder's entries, which
// are most of a listing's time where each one costs a trip into the host's
// kernel, run on this thread and a few workers at once. Only the host calls
// run there; whatever they tell is turned into DOS's terms afterwards, on
// the program's own thread, so nothing of the kernel's state is shared.
//
// The workers start the first time there is work for them and wait for the
// next batch between batches. A batch is handed out a run of indices at a
// time from one counter, so a slow call holds up no one else's, to as many
// workers as it has work for and to this thread, which starts the batch,
// goes on with its own work and takes part where it would wait.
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

// The processors this process may run on (a CPU set limits them, as
// taskset and containers do), else those the machine has.
unsigned Processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

using Work = SideBySideWork;

// A batch is published under the mutex and then shared out through one
// word: the batch's number above, the next index to take below. Each thread
// takes a run of neighbouring indices at a time: a status call costs more
// where a neighbouring entry's is made on another processor at the same
// time. A worker that comes late, after the batch it was woken for has
// ended, finds another number there and takes nothing of the batch that
// follows unless it was woken for that one too; so the caller waits only
// for the calls to be made, never for the workers to check in, and wakes no
// more of them than the batch can keep busy. The caller goes on with its own
// work while the workers make the calls, and makes some itself where it
// would wait.
class Pool {
 public:
  ~Pool() {
    Finish();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (pthread_t t : workers_) pthread_join(t, nullptr);
  }

  void Start(size_t count, size_t run, Work work, void* context) {
    Finish();
    if (run == 0) run = 1;
    const size_t runs = (count + run - 1) / run;
    size_t helpers = runs > 1 ? runs - 1 : 0;
    if (helpers > 0) StartWorkers();
    helpers = std::min(helpers, workers_.size());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      mine_ = Batch{++batch_, work, context, count, run};
      done_.store(0, std::memory_order_relaxed);
      spare_ = helpers;
      next_.store(uint64_t{mine_.number} << 32, std::memory_order_relaxed);
    }
    if (helpers == 0) return;
    if (helpers == workers_.size()) {
      wake_.notify_all();
    } else {
      for (size_t i = 0; i < helpers; ++i) wake_.notify_one();
    }
  }

  bool Help() { return Take(mine_, 0); }

  void Finish() {
    while (Take(mine_, 0)) {
    }
    if (done_.load(std::memory_order_acquire) == mine_.count) return;
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [&] { return done_.load(std::memory_order_acquire) == mine_.count; });
  }

 private:
  struct Batch {
    uint32_t number = 0;
    Work work = nullptr;
    void* context = nullptr;
    size_t count = 0;
    size_t run = 1;
  };

  struct Worker {
    Pool* pool;
    unsigned thread;
  };

  // A worker that cannot be started (a limit on threads, say) leaves the
  // work to those that can, down to this thread alone.
  void StartWorkers() {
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

  // Takes the next run of indices of the batch and makes their calls; false
  // when none is left, or when the word holds another batch's number.
  bool Take(const Batch& batch, unsigned thread) {
    uint64_t word = next_.load(std::memory_order_relaxed);
    size_t from;
    do {
      from = static_cast<uint32_t>(word);
      if (word >> 32 != batch.number || from >= batch.count) return false;
    } while (!next_.compare_exchange_weak(word, word + batch.run, std::memory_order_relaxed));
    const size_t to = std::min(batch.count, from + batch.run);
    for (size_t i = from; i < to; ++i) batch.work(batch.context, i, thread);
    const size_t done = done_.fetch_add(to - from, std::memory_order_acq_rel) + (to - from);
    if (done == batch.count && thread != 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_.notify_one();
    }
    return true;
  }

  static void* Serve(void* slot) {
    const Worker& w = *static_cast<Worker*>(slot);
    w.pool->Serve(w.thread);
    return nullptr;
  }

  void Serve(unsigned thread) {
    uint32_t seen = 0;
    for (;;) {
      Batch batch;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || (batch_ != seen && spare_ > 0); });
        if (stopping_) return;
        seen = batch_;
        --spare_;
        batch = mine_;
      }
      while (Take(batch, thread)) {
      }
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
  Batch mine_;          // the batch published last, as the caller knows it
  std::atomic<uint64_t> next_{0};  // the batch's number, and the next index
  std::atomic<size_t> done_{0};    // calls of the batch made
};

Pool gPool;

}  // namespace

void StartSideBySide(size_t count, size_t run, SideBySideWork work, void* context) {
  gPool.Start(count, run, work, context);
}

bool HelpSideBySide() { return gPool.Help(); }

void FinishSideBySide() { gPool.Finish(); }

}  // namespace orlix::vdos
