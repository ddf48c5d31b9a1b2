// Painting threads that live as long as the canvas, for what the next frame needs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pegleap::sdl {

// How many threads painting may use: the machine's cores, at most eight (beyond that the
// bands grow too thin to pay for their share of each layer's set-up).
int paintThreads();

// Jobs handed in as batches, in turn. The thread that needs a batch finished takes its jobs not
// yet started itself, so it waits for nothing but that batch's jobs already running. The jobs
// must not touch SDL: only the thread that draws may.
class PaintPool {
 public:
  using Job = std::function<void()>;

  class Batch {
   public:
    explicit Batch(std::vector<Job> jobs) : jobs_(std::move(jobs)) {}
    // Whether every job has run (or was skipped by cancel).
    bool done() const;
    // Jobs not yet started are skipped; those running end as they would.
    void cancel();

   private:
    friend class PaintPool;
    // Takes one job not yet started and runs it; false when none is left.
    bool runOne();
    void ended(std::size_t count);
    std::vector<Job> jobs_;
    std::atomic<std::size_t> next_{0};
    mutable std::mutex mutex_;
    std::condition_variable allEnded_;
    std::size_t ended_ = 0;
  };
  using Handle = std::shared_ptr<Batch>;

  explicit PaintPool(int threads = paintThreads());
  // Skips the jobs not started and waits for those running.
  ~PaintPool();
  PaintPool(const PaintPool&) = delete;
  PaintPool& operator=(const PaintPool&) = delete;

  Handle submit(std::vector<Job> jobs);
  // Runs the batch's jobs not yet started on the calling thread, then waits for the rest.
  static void finish(Batch& batch);
  // Hands in the jobs for now, runs `meanwhile` on the calling thread, then finishes them.
  void run(std::vector<Job> jobs, const std::function<void()>& meanwhile = {});

  int threads() const { return wanted_; }

 private:
  // The threads start with the first batch, so that a canvas that paints nothing (or not yet:
  // the first frame's images come painted) starts none. Only the drawing thread hands in work.
  void startThreads();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Handle> queue_;
  bool stopping_ = false;
  int wanted_;
  bool started_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pegleap::sdl
