// Threads that search beside the caller's own, one task at a time.
#pragma once

#include <functional>
#include <memory>

// A browser without shared memory has no threads to run beside the page's own.
#if !defined(PEGLEAP_SOLVER_NO_THREADS) && defined(__EMSCRIPTEN__) && \
    !defined(__EMSCRIPTEN_PTHREADS__)
#define PEGLEAP_SOLVER_NO_THREADS 1
#endif

namespace pegleap::solver {

// The threads wait without using the processor until a task is started, run it each once (with
// their number, 0 to count() - 1), and wait again. The task says itself when to stop: the caller
// raises a flag it watches, and then waits for every thread to come back. In a build without
// threads there are none, and count() is 0.
class HelperThreads {
 public:
  using Task = std::function<void(int helper)>;

  explicit HelperThreads(int count);
  ~HelperThreads();
  HelperThreads(const HelperThreads&) = delete;
  HelperThreads& operator=(const HelperThreads&) = delete;

  int count() const { return count_; }
  // Runs `task` on every thread and returns at once. The last start must have been waited for.
  void start(Task task);
  // Returns once every thread has come back from the task started last.
  void wait();

  // One fewer than the processors, at most three: the caller's thread searches too, and past four
  // threads the searches mostly meet each other's work in the memo.
  static int suitableCount();
  // The processors the process may use.
  static int usableProcessors();

 private:
  struct Shared;
  int count_ = 0;
  std::unique_ptr<Shared> shared_;
};

}  // namespace pegleap::solver
