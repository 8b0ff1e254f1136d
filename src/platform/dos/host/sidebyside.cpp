// Host calls side by side: the status calls of a folder's entries, which
// are most of a listing's time where each one costs a trip into the host's
// kernel, run on this thread and a few workers at once. Only the host calls
// run there; whatever they tell is turned into DOS's terms afterwards, on
// the program's own thread, so nothing of the kernel's state is shared.
//
// The workers start the first time there is work for them and wait for the
// next batch between batches; a batch is handed out in small runs of
// indices from one counter, so a slow call holds up no one else's.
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

// Past four threads the status calls of one folder gain little, and a
// listing should leave the machine to its other work.
constexpr unsigned kMostThreads = 4;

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

  void Run(size_t count, void (*work)(void*, size_t), void* context) {
    Start();
    if (workers_.empty()) {
      for (size_t i = 0; i < count; ++i) work(context, i);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      work_ = work;
      context_ = context;
      count_ = count;
      next_.store(0, std::memory_order_relaxed);
      busy_ = workers_.size();
      ++batch_;
    }
    wake_.notify_all();
    Share(work, context, count);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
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
      pthread_t id;
      if (pthread_create(&id, &attr, Serve, this) != 0) break;
      workers_.push_back(id);
    }
    pthread_attr_destroy(&attr);
  }

  void Share(void (*work)(void*, size_t), void* context, size_t count) {
    for (;;) {
      const size_t from = next_.fetch_add(kRun, std::memory_order_relaxed);
      if (from >= count) return;
      const size_t to = std::min(count, from + kRun);
      for (size_t i = from; i < to; ++i) work(context, i);
    }
  }

  static void* Serve(void* pool) {
    static_cast<Pool*>(pool)->Serve();
    return nullptr;
  }

  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      void (*work)(void*, size_t);
      void* context;
      size_t count;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) return;
        seen = batch_;
        work = work_;
        context = context_;
        count = count_;
      }
      Share(work, context, count);
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  bool started_ = false;
  std::vector<pthread_t> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  bool stopping_ = false;
  uint64_t batch_ = 0;
  size_t busy_ = 0;
  void (*work_)(void*, size_t) = nullptr;
  void* context_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
};

Pool gPool;

}  // namespace

void RunSideBySide(size_t count, void (*work)(void*, size_t), void* context) {
  gPool.Run(count, work, context);
}

}  // namespace orlix::vdos
