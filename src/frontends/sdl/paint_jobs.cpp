// Jobs are taken in order from a shared counter, so a long one does not hold up the rest.
#include "frontends/sdl/paint_jobs.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

namespace pegleap::sdl {

int paintThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void runJobs(const std::vector<std::function<void()>>& jobs,
             const std::function<void()>& meanwhile) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  // With work of its own first, the calling thread leaves every painting thread to helpers.
  const auto most = static_cast<std::size_t>(paintThreads());
  const std::size_t helpers = meanwhile ? std::min(jobs.size(), most)
                                        : std::min(jobs.size(), most) - (jobs.empty() ? 0 : 1);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  if (meanwhile) meanwhile();
  work();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace pegleap::sdl
