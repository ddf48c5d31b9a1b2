// A position on the 7x7 lattice as two bitboards (holes and pegs), and the jumps between them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pegleap::solver {

// Bit (row * 7 + column) stands for cell (column, row); the 49 cells fill bits 0 to 48.
using Bitboard = std::uint64_t;

inline constexpr int kSide = 7;
inline constexpr int kCells = kSide * kSide;
inline constexpr Bitboard kLattice = (Bitboard{1} << kCells) - 1;

constexpr int cellIndex(int column, int row) {
  return row * kSide + column;
}
constexpr Bitboard cellBit(int column, int row) {
  return Bitboard{1} << cellIndex(column, row);
}

struct Square {
  int column = 0;
  int row = 0;
  friend constexpr bool operator==(Square, Square) = default;
};

// A peg on `from` jumps over the peg on `over` into the free hole `to`.
struct Jump {
  Square from;
  Square over;
  Square to;
  friend constexpr bool operator==(const Jump&, const Jump&) = default;
};

struct Position {
  Bitboard holes = 0;
  Bitboard pegs = 0;  // always within holes

  // Seven rows of seven characters, row 0 first, as the catalogue draws its boards: 'o' a hole
  // with a peg, '.' an empty hole, '-' no hole. Anything else gives no position.
  static std::optional<Position> fromRows(const std::array<std::string_view, kSide>& rows);
  // The same seven rows back, for messages and tests.
  std::array<std::array<char, kSide + 1>, kSide> rows() const;

  int pegCount() const;
  bool hasPeg(Square square) const;
  bool isLegal(const Jump& jump) const;
  // The position after a legal jump.
  Position after(const Jump& jump) const;
  // Every legal jump, in a fixed order (by starting cell, then east, west, south, north).
  std::vector<Jump> jumps() const;
  bool hasJump() const;

  friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace pegleap::solver
