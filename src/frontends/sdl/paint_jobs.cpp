// A batch's jobs are taken in order from a shared counter, so a long one does not hold up the
// rest, and whoever needs the batch can take them as well as the pool's threads.
#include "frontends/sdl/paint_jobs.hpp"

#include <algorithm>
#include <system_error>

namespace pegleap::sdl {

int paintThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

bool PaintPool::Batch::done() const {
  const std::lock_guard lock(mutex_);
  return ended_ == jobs_.size();
}

void PaintPool::Batch::cancel() {
  const std::size_t taken = next_.exchange(jobs_.size());
  if (taken < jobs_.size()) ended(jobs_.size() - taken);
}

bool PaintPool::Batch::runOne() {
  const std::size_t index = next_.fetch_add(1);
  if (index >= jobs_.size()) return false;
  jobs_[index]();
  ended(1);
  return true;
}

void PaintPool::Batch::ended(std::size_t count) {
  const std::lock_guard lock(mutex_);
  ended_ += count;
  if (ended_ == jobs_.size()) allEnded_.notify_all();
}

PaintPool::PaintPool(int threads) : wanted_(std::max(threads, 0)) {}

void PaintPool::startThreads() {
  if (started_) return;
  started_ = true;
  threads_.reserve(static_cast<std::size_t>(wanted_));
  for (int i = 0; i < wanted_; ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // No more threads to be had (ulimit -u, say): those there are do the work, or, with none,
      // whoever finishes a batch does it all.
      break;
    }
  }
}

PaintPool::~PaintPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const Handle& batch : queue_) batch->cancel();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

PaintPool::Handle PaintPool::submit(std::vector<Job> jobs) {
  auto batch = std::make_shared<Batch>(std::move(jobs));
  startThreads();
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(batch);
  }
  wake_.notify_all();
  return batch;
}

void PaintPool::finish(Batch& batch) {
  while (batch.runOne()) {
  }
  std::unique_lock lock(batch.mutex_);
  batch.allEnded_.wait(lock, [&] { return batch.ended_ == batch.jobs_.size(); });
}

void PaintPool::run(std::vector<Job> jobs, const std::function<void()>& meanwhile) {
  if (jobs.empty()) {
    if (meanwhile) meanwhile();
    return;
  }
  const Handle batch = submit(std::move(jobs));
  if (meanwhile) meanwhile();
  finish(*batch);
}

void PaintPool::work() {
  for (;;) {
    Handle batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing is left to skip
      batch = queue_.front();
      if (batch->next_.load() >= batch->jobs_.size()) {
        // Every job of it is taken: it leaves the queue, whoever still runs its last ones.
        queue_.pop_front();
        continue;
      }
    }
    batch->runOne();
  }
}

}  // namespace pegleap::sdl
