// The eight symmetries as row-lookup tables, built once for the whole program.
#include "solver/symmetry.hpp"

#include <algorithm>

namespace pegleap::solver {
namespace {

constexpr int kLast = kSide - 1;

// One table per symmetry and row: the image of each of the 128 ways a row can be filled.
using RowTables = std::array<std::array<std::array<Bitboard, 128>, kSide>, kSymmetries>;

RowTables buildTables() {
  RowTables tables{};
  for (int symmetry = 0; symmetry < kSymmetries; ++symmetry) {
    for (int row = 0; row < kSide; ++row) {
      for (int fill = 0; fill < 128; ++fill) {
        Bitboard image = 0;
        for (int column = 0; column < kSide; ++column) {
          if ((fill >> column & 1) == 0) continue;
          const Square to = mapSquare(symmetry, {column, row});
          image |= cellBit(to.column, to.row);
        }
        tables[symmetry][row][fill] = image;
      }
    }
  }
  return tables;
}

const RowTables& tables() {
  static const RowTables built = buildTables();
  return built;
}

}  // namespace

Square mapSquare(int symmetry, Square s) {
  switch (symmetry) {
    case 0: return s;
    case 1: return {kLast - s.row, s.column};           // a quarter turn
    case 2: return {kLast - s.column, kLast - s.row};   // a half turn
    case 3: return {s.row, kLast - s.column};           // three quarters
    case 4: return {kLast - s.column, s.row};           // left to right
    case 5: return {s.column, kLast - s.row};           // top to bottom
    case 6: return {s.row, s.column};                   // about the main diagonal
    default: return {kLast - s.row, kLast - s.column};  // about the other diagonal
  }
}

Symmetries::Symmetries(Bitboard holes) {
  (void)tables();
  for (int symmetry = 0; symmetry < kSymmetries; ++symmetry) {
    if (map(symmetry, holes) == holes) allowed_[count_++] = symmetry;
  }
}

Bitboard Symmetries::map(int symmetry, Bitboard bits) const {
  const auto& table = tables()[symmetry];
  Bitboard image = 0;
  for (int row = 0; row < kSide; ++row) image |= table[row][(bits >> (row * kSide)) & 127];
  return image;
}

Bitboard Symmetries::canonical(Bitboard pegs) const {
  Bitboard least = pegs;
  for (int i = 1; i < count_; ++i) least = std::min(least, map(allowed_[i], pegs));
  return least;
}

}  // namespace pegleap::solver
