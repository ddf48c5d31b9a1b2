// Painting several images, or several bands of one, on worker threads side by side.
#pragma once

#include <functional>
#include <vector>

namespace pegleap::sdl {

// How many threads painting may use: the machine's cores, at most eight (beyond that the
// bands grow too thin to pay for their share of each layer's set-up).
int paintThreads();

// Runs every job, on up to paintThreads() threads, and returns when all are done. The calling
// thread first runs `meanwhile` (work that must stay on it, such as SDL's), then helps with the
// jobs. The jobs must not touch SDL: only the calling thread may.
void runJobs(const std::vector<std::function<void()>>& jobs,
             const std::function<void()>& meanwhile = {});

}  // namespace pegleap::sdl
