// Jump generation on bitboards: for each of the four directions, the cells whose peg can jump.
#pragma once

#include <array>

#include "solver/position.hpp"

namespace pegleap::solver {

enum Direction { kEast, kWest, kSouth, kNorth };
inline constexpr int kDirections = 4;

// How far one step in each direction moves a bit index, as a signed shift.
inline constexpr std::array<int, kDirections> kStep = {1, -1, kSide, -kSide};

namespace detail {
constexpr Bitboard columnsUpTo(int last) {
  Bitboard mask = 0;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column <= last; ++column) mask |= cellBit(column, row);
  }
  return mask;
}
}  // namespace detail

// A jump east must start in columns 0 to 4 and a jump west in 2 to 6, or its bits would wrap
// into the next row; vertical jumps fall off the 49 bits by themselves.
inline constexpr Bitboard kStartsEast = detail::columnsUpTo(4);
inline constexpr Bitboard kStartsWest = kLattice & ~detail::columnsUpTo(1);

constexpr Bitboard shiftBy(Bitboard bits, int step) {
  return step >= 0 ? bits >> step : bits << -step;
}

// The cells from which a peg can jump in `direction`.
constexpr Bitboard jumpSources(Bitboard holes, Bitboard pegs, int direction) {
  const Bitboard empty = holes & ~pegs;
  const int step = kStep[direction];
  Bitboard sources = pegs & shiftBy(pegs, step) & shiftBy(empty, 2 * step);
  if (direction == kEast) sources &= kStartsEast;
  if (direction == kWest) sources &= kStartsWest;
  return sources & kLattice;
}

// The cells whose peg could have come there by a jump in `direction` from two cells back, now
// empty with the cell between: the jumps that lead back to an earlier position, as the cells
// they start from in reverse.
constexpr Bitboard backJumpSources(Bitboard holes, Bitboard pegs, int direction) {
  const Bitboard empty = holes & ~pegs;
  const int step = kStep[direction];
  Bitboard sources = pegs & shiftBy(empty, step) & shiftBy(empty, 2 * step);
  if (direction == kEast) sources &= kStartsEast;
  if (direction == kWest) sources &= kStartsWest;
  return sources & kLattice;
}

// The three cells a jump from bit `from` in `direction` touches; XOR it into the pegs to play it.
constexpr Bitboard jumpMask(int from, int direction) {
  const int step = kStep[direction];
  return (Bitboard{1} << from) | (Bitboard{1} << (from + step)) |
         (Bitboard{1} << (from + 2 * step));
}

// Whether the hole set has three holes in a line for a jump from bit `from` in `direction`.
constexpr bool jumpFits(Bitboard holes, int from, int direction) {
  const Bitboard start = Bitboard{1} << from;
  const Bitboard landing = shiftBy(start, -2 * kStep[direction]);
  return (jumpSources(holes, holes & ~landing, direction) & start) != 0;
}

constexpr bool anyJump(Bitboard holes, Bitboard pegs) {
  for (int direction = 0; direction < kDirections; ++direction) {
    if (jumpSources(holes, pegs, direction) != 0) return true;
  }
  return false;
}

}  // namespace pegleap::solver
