// Breadth-first from the start, one symmetry class at a time.
#include "solver/early_positions.hpp"

#include <algorithm>
#include <bit>

#include "solver/moves.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {

// The jumps from a representative give the classes of the jumps from every image of it (a
// symmetry of the hole set maps jumps onto jumps), so expanding representatives alone reaches
// every class one jump further.
std::vector<Bitboard> positionsWithinJumps(const Position& start, int jumps) {
  const Bitboard holes = start.holes & kLattice;
  const Symmetries symmetries(holes);
  std::vector<Bitboard> all{symmetries.canonical(start.pegs & holes)};
  std::vector<Bitboard> level = all;
  for (int depth = 0; depth < jumps && !level.empty(); ++depth) {
    std::vector<Bitboard> next;
    for (const Bitboard pegs : level) {
      for (int direction = 0; direction < kDirections; ++direction) {
        const Bitboard sources = jumpSources(holes, pegs, direction);
        for (Bitboard bits = sources; bits != 0; bits &= bits - 1) {
          const int from = std::countr_zero(bits);
          next.push_back(symmetries.canonical(pegs ^ jumpMask(from, direction)));
        }
      }
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    all.insert(all.end(), next.begin(), next.end());
    level = std::move(next);
  }
  // Each level has its own peg count, so no class appears in two of them.
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace pegleap::solver
