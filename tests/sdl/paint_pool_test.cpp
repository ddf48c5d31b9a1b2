// The painting threads: every job runs once, work for now goes before work ahead, and whoever
// needs a batch finished does its work rather than waiting behind other batches.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "frontends/sdl/paint_jobs.hpp"

namespace pegleap::sdl {
namespace {

using When = PaintPool::When;

std::vector<PaintPool::Job> counting(std::vector<std::atomic<int>>& runs) {
  std::vector<PaintPool::Job> jobs;
  for (std::size_t i = 0; i < runs.size(); ++i) jobs.emplace_back([&runs, i] { ++runs[i]; });
  return jobs;
}

TEST(PaintPoolTest, EveryJobRunsExactlyOnceWhateverTheThreads) {
  for (const int threads : {0, 1, 3, 8}) {
    SCOPED_TRACE(threads);
    PaintPool pool(threads);
    std::vector<std::atomic<int>> runs(200);
    std::atomic<bool> meanwhile{false};
    pool.run(counting(runs), [&] { meanwhile = true; });
    EXPECT_TRUE(meanwhile);
    for (const auto& count : runs) EXPECT_EQ(count, 1);
  }
}

// With no thread free, finishing a batch runs its jobs on the caller; a batch painted ahead that
// nobody finishes is never started.
TEST(PaintPoolTest, TheThreadThatNeedsABatchDoesItsWork) {
  PaintPool pool(0);
  std::vector<std::atomic<int>> ahead(5);
  std::vector<std::atomic<int>> needed(5);
  const PaintPool::Handle later = pool.submit(counting(ahead), When::Ahead);
  const PaintPool::Handle now = pool.submit(counting(needed), When::Ahead);
  EXPECT_FALSE(now->done());
  PaintPool::finish(*now);
  EXPECT_TRUE(now->done());
  for (const auto& count : needed) EXPECT_EQ(count, 1);
  for (const auto& count : ahead) EXPECT_EQ(count, 0);
  EXPECT_FALSE(later->done());
}

TEST(PaintPoolTest, ACancelledBatchSkipsWhatHasNotStarted) {
  PaintPool pool(0);
  std::vector<std::atomic<int>> runs(4);
  const PaintPool::Handle batch = pool.submit(counting(runs), When::Ahead);
  batch->cancel();
  EXPECT_TRUE(batch->done());
  PaintPool::finish(*batch);
  for (const auto& count : runs) EXPECT_EQ(count, 0);
}

// One thread, held by a first job: what is handed in for now, or hurried, runs before the work
// ahead that was handed in earlier.
TEST(PaintPoolTest, WorkForNowAndHurriedWorkGoFirst) {
  PaintPool pool(1);
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  const PaintPool::Handle holder = pool.submit({[&] {
                                                 started = true;
                                                 while (!release) std::this_thread::yield();
                                               }},
                                               When::Ahead);
  while (!started) std::this_thread::yield();
  std::mutex mutex;
  std::vector<char> order;
  auto note = [&](char name) {
    return std::vector<PaintPool::Job>{[&, name] {
      const std::lock_guard lock(mutex);
      order.push_back(name);
    }};
  };
  const PaintPool::Handle a = pool.submit(note('a'), When::Ahead);
  const PaintPool::Handle b = pool.submit(note('b'), When::Ahead);
  const PaintPool::Handle c = pool.submit(note('c'), When::Ahead);
  const PaintPool::Handle now = pool.submit(note('n'), When::Now);
  pool.hurry(c);
  release = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(a->done() && b->done() && c->done() && now->done()) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(order, (std::vector<char>{'c', 'n', 'a', 'b'}));
}

}  // namespace
}  // namespace pegleap::sdl
