// The daily puzzle's random numbers: SplitMix64, written out here so that every build, whatever
// its standard library, draws the same numbers from the same day (the library's distributions
// are free to differ between implementations).
#pragma once

#include <cstdint>

namespace pegleap {

class PuzzleRandom {
 public:
  explicit PuzzleRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A number from 0 to count - 1; the bias of a plain remainder is below one in 2^58 for the
  // counts the puzzle draws from, and the same on every build.
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t state_;
};

}  // namespace pegleap
