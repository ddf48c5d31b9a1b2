// Prints how long each sound takes to synthesise: the game makes all three once, at start-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "synth/synth.hpp"

namespace {

struct Timing {
  double firstMs;  // the first call, as at start-up: cold caches, fresh pages for the samples
  double bestMs;   // the best of all runs: the least disturbed measure of the work itself
};

Timing measure(const std::function<std::size_t()>& make, int runs) {
  Timing timing{0.0, 1e9};
  for (int i = 0; i < runs; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    const std::size_t size = make();
    const auto end = std::chrono::steady_clock::now();
    if (size == 0) std::puts("empty sound");
    const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
    if (i == 0) timing.firstMs = ms;
    timing.bestMs = std::min(timing.bestMs, ms);
  }
  return timing;
}

void print(const char* name, const Timing& timing) {
  std::printf("%-6s first %8.3f ms   best %8.3f ms\n", name, timing.firstMs, timing.bestMs);
}

}  // namespace

int main() {
  using namespace pegleap::synth;
  // The music first, as the game makes it after its first frame, before the effects warm up.
  print("fon", measure([] { return fon().size(); }, 10));
  print("chpok", measure([] { return chpok().size(); }, 50));
  print("button", measure([] { return button().size(); }, 50));
  return 0;
}
