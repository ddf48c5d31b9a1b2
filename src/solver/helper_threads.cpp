// The helper threads: a task, a count of threads still in it, and a lock guarding both.
#include "solver/helper_threads.hpp"

#include <algorithm>

#ifndef PEGLEAP_SOLVER_NO_THREADS
#ifdef __linux__
#include <sched.h>
#endif
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace pegleap::solver {

#ifdef PEGLEAP_SOLVER_NO_THREADS

struct HelperThreads::Shared {};

HelperThreads::HelperThreads(int /*count*/) {}
HelperThreads::~HelperThreads() = default;
void HelperThreads::start(Task /*task*/) {}
void HelperThreads::wait() {}
int HelperThreads::suitableCount() {
  return 0;
}
int HelperThreads::usableProcessors() {
  return 1;
}

#else

struct HelperThreads::Shared {
  std::mutex lock;
  std::condition_variable started;   // a new task, or closing
  std::condition_variable returned;  // a thread came back from the task
  Task task;
  unsigned generation = 0;  // raised by each start
  int running = 0;          // threads still in the task started last
  bool closing = false;
  std::vector<std::thread> threads;

  void serve(int helper) {
    unsigned seen = 0;
    for (;;) {
      Task mine;
      {
        std::unique_lock<std::mutex> hold(lock);
        started.wait(hold, [&] { return closing || generation != seen; });
        if (closing) return;
        seen = generation;
        mine = task;
      }
      mine(helper);
      {
        const std::lock_guard<std::mutex> hold(lock);
        --running;
      }
      returned.notify_all();
    }
  }
};

HelperThreads::HelperThreads(int count)
    : count_(std::max(count, 0)), shared_(std::make_unique<Shared>()) {
  for (int helper = 0; helper < count_; ++helper)
    shared_->threads.emplace_back([shared = shared_.get(), helper] { shared->serve(helper); });
}

HelperThreads::~HelperThreads() {
  wait();
  {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->closing = true;
  }
  shared_->started.notify_all();
  for (auto& thread : shared_->threads) thread.join();
}

void HelperThreads::start(Task task) {
  if (count_ == 0) return;
  {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->task = std::move(task);
    shared_->running = count_;
    ++shared_->generation;
  }
  shared_->started.notify_all();
}

void HelperThreads::wait() {
  std::unique_lock<std::mutex> hold(shared_->lock);
  shared_->returned.wait(hold, [&] { return shared_->running == 0; });
}

// The processors this process may run on, which may be fewer than the machine has (taskset, a
// container's CPU set, a phone that parks cores): helpers beyond them only take turns with the
// asking thread.
int HelperThreads::usableProcessors() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

int HelperThreads::suitableCount() {
  return std::clamp(usableProcessors() - 1, 0, 3);
}

#endif

}  // namespace pegleap::solver
