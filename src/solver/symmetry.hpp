// The eight symmetries of the square lattice, and which of them a hole set allows.
#pragma once

#include <array>
#include <cstdint>

#include "solver/position.hpp"

namespace pegleap::solver {

inline constexpr int kSymmetries = 8;

// Where symmetry `symmetry` (0 is the identity) takes a cell.
Square mapSquare(int symmetry, Square square);

// Maps whole bitboards by table lookups, seven bits (one row) at a time, so that the search can
// afford to bring every position it remembers to one representative of its symmetry class.
class Symmetries {
 public:
  // Keeps the symmetries that map `holes` onto itself (always at least the identity).
  explicit Symmetries(Bitboard holes);

  Bitboard map(int symmetry, Bitboard bits) const;
  // The least image of `pegs` under the allowed symmetries: equal for positions that are
  // mirror images or rotations of each other on this hole set.
  Bitboard canonical(Bitboard pegs) const;

  int count() const { return count_; }
  // The i-th allowed symmetry, as an index for mapSquare.
  int allowed(int i) const { return allowed_[i]; }

 private:
  std::array<int, kSymmetries> allowed_{};
  int count_ = 0;
};

}  // namespace pegleap::solver
