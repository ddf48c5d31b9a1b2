// The painting threads: every job runs once, and whoever needs a batch finished does its work
// rather than waiting for a thread to be free.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "frontends/sdl/paint_jobs.hpp"

namespace pegleap::sdl {
namespace {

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

// With no thread free, finishing a batch runs its jobs on the caller; a batch that nobody
// finishes is never started.
TEST(PaintPoolTest, TheThreadThatNeedsABatchDoesItsWork) {
  PaintPool pool(0);
  std::vector<std::atomic<int>> ahead(5);
  std::vector<std::atomic<int>> needed(5);
  const PaintPool::Handle later = pool.submit(counting(ahead));
  const PaintPool::Handle now = pool.submit(counting(needed));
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
  const PaintPool::Handle batch = pool.submit(counting(runs));
  batch->cancel();
  EXPECT_TRUE(batch->done());
  PaintPool::finish(*batch);
  for (const auto& count : runs) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace pegleap::sdl
