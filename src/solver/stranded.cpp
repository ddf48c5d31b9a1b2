// Finding the stranded pegs by bitboard steps over the four directions.
#include "solver/stranded.hpp"

#include <bit>

#include "solver/bounds.hpp"
#include "solver/moves.hpp"

namespace pegleap::solver {
namespace {

// The cells a of the jumps a, b, c in `direction` with a in `first`, b in `second` and c in
// `third`: the jump's starting cell, as jumpSources gives it for pegs and free holes.
Bitboard lineStarts(Bitboard first, Bitboard second, Bitboard third, int direction) {
  const int step = kStep[direction];
  Bitboard starts = first & shiftBy(second, step) & shiftBy(third, 2 * step);
  if (direction == kEast) starts &= kStartsEast;
  if (direction == kWest) starts &= kStartsWest;
  return starts & kLattice;
}

}  // namespace

Bitboard strandedPegs(Bitboard holes, Bitboard pegs) {
  Bitboard stranded = pegs & holes;
  Bitboard reachable = stranded;  // cells where a peg may ever stand, given the stranded stay
  for (;;) {
    // While the stranded pegs stay, a peg lands only by a jump of two pegs that are not
    // stranded into a hole that is not held by a stranded one.
    const Bitboard open = holes & ~stranded;
    for (;;) {
      const Bitboard moving = reachable & ~stranded;
      Bitboard landed = 0;
      for (int direction = 0; direction < kDirections; ++direction) {
        landed |= shiftBy(lineStarts(moving, moving, open, direction), -2 * kStep[direction]);
      }
      if ((landed & ~reachable) == 0) break;
      reachable |= landed;
    }
    // A peg of the set that could jump, or be jumped over, leaves it, and with it the claim
    // that the holes it holds stay full.
    Bitboard leaving = 0;
    for (int direction = 0; direction < kDirections; ++direction) {
      const int step = kStep[direction];
      leaving |= lineStarts(stranded, reachable, open, direction);
      leaving |= shiftBy(lineStarts(reachable, stranded, open, direction), -step);
    }
    leaving &= stranded;
    if (leaving == 0) return stranded;
    stranded &= ~leaving;
  }
}

int leastPegsLeft(Bitboard holes, Bitboard pegs) {
  const Bitboard stranded = strandedPegs(holes, pegs);
  const Bitboard rest = pegs & holes & ~stranded;
  const int fixed = std::popcount(stranded);
  if (rest == 0) return fixed;
  return fixed + (classAllowsOnePeg(positionClass(rest)) ? 1 : 2);
}

}  // namespace pegleap::solver
