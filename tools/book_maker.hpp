// Works out an opening book: the fewest pegs from every position of a board's first jumps.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "solver/position.hpp"

namespace pegleap::tools {

struct BookContents {
  std::vector<solver::Bitboard> keys;  // the least images, increasing
  std::vector<int> fewest;             // the fewest pegs of each
  // For the deepest, the number in Position::jumps() of the solver's hint (-1 for none).
  std::vector<int> hints;
};

// Every position within `jumps` jumps of `start`: those `jumps` deep are asked of the solver on
// `threads` threads, each with its own memo of `memoBytes`; those nearer the start take the
// least of their successors. `progress` hears how many of the deepest are done, now and then.
BookContents makeBook(const solver::Position& start, int jumps, int threads, std::size_t memoBytes,
                      const std::function<void(std::size_t done, std::size_t all)>& progress);

}  // namespace pegleap::tools
