// A deliberately plain search to check the solver by: cell by cell, every jump, a map of values.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "solver/position.hpp"

namespace pegleap::solver::testing {

// The fewest pegs reachable, by trying every jump from every position once: no bitboard move
// generation, no symmetry, no bound, nothing the solver's speed rests on.
class Reference {
 public:
  explicit Reference(Bitboard holes) : holes_(holes) {}

  int fewest(Bitboard pegs) {
    const auto known = values_.find(pegs);
    if (known != values_.end()) return known->second;
    int best = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) best += has(pegs, column, row) ? 1 : 0;
    }
    constexpr std::array<std::array<int, 2>, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        for (const auto& [dc, dr] : kDirections) {
          const int overColumn = column + dc, overRow = row + dr;
          const int toColumn = column + 2 * dc, toRow = row + 2 * dr;
          if (!has(pegs, column, row) || !has(pegs, overColumn, overRow)) continue;
          if (!isHole(toColumn, toRow) || has(pegs, toColumn, toRow)) continue;
          const Bitboard next = pegs & ~cellBit(column, row) & ~cellBit(overColumn, overRow);
          best = std::min(best, fewest(next | cellBit(toColumn, toRow)));
        }
      }
    }
    values_[pegs] = best;
    return best;
  }

  std::size_t known() const { return values_.size(); }

 private:
  bool isHole(int column, int row) const {
    return column >= 0 && column < kSide && row >= 0 && row < kSide &&
           (holes_ >> (row * kSide + column) & 1) != 0;
  }
  bool has(Bitboard pegs, int column, int row) const {
    return isHole(column, row) && (pegs >> (row * kSide + column) & 1) != 0;
  }

  Bitboard holes_;
  std::unordered_map<Bitboard, int> values_;
};

}  // namespace pegleap::solver::testing
