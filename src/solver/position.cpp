// Reading positions from rows of characters, and playing jumps on them.
#include "solver/position.hpp"

#include <bit>
#include <cstdlib>

#include "solver/moves.hpp"

namespace pegleap::solver {
namespace {

// Rows of text become two bitboards, and jumps are then checked, listed and played on those.
// isLegal() vets squares handed in by a caller, while jumps() builds its own from jumpSources(),
// which keeps all three cells on the lattice. after() checks nothing, so its jump must already be
// known to be legal.
bool onLattice(Square square) {
  return square.column >= 0 && square.column < kSide && square.row >= 0 && square.row < kSide;
}

Bitboard bitOf(Square square) {
  return cellBit(square.column, square.row);
}

Square squareOf(int index) {
  return {index % kSide, index / kSide};
}

}  // namespace

std::optional<Position> Position::fromRows(const std::array<std::string_view, kSide>& rows) {
  Position position;
  for (int row = 0; row < kSide; ++row) {
    if (rows[row].size() != static_cast<std::size_t>(kSide)) return std::nullopt;
    for (int column = 0; column < kSide; ++column) {
      switch (rows[row][column]) {
        // Falling through also sets the cell in `holes`, which keeps pegs within holes.
        case 'o': position.pegs |= cellBit(column, row); [[fallthrough]];
        case '.': position.holes |= cellBit(column, row); break;
        case '-': break;
        default: return std::nullopt;
      }
    }
  }
  return position;
}

std::array<std::array<char, kSide + 1>, kSide> Position::rows() const {
  // Zeroed, so the eighth character of each row stays a terminator.
  std::array<std::array<char, kSide + 1>, kSide> text{};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const Bitboard bit = cellBit(column, row);
      text[row][column] = (pegs & bit) ? 'o' : (holes & bit) ? '.' : '-';
    }
  }
  return text;
}

int Position::pegCount() const {
  return std::popcount(pegs);
}

bool Position::hasPeg(Square square) const {
  // The lattice check must come first: (7, 0) would give bit 7, which is cell (0, 1).
  return onLattice(square) && (pegs & bitOf(square)) != 0;
}

bool Position::isLegal(const Jump& jump) const {
  if (!onLattice(jump.from) || !onLattice(jump.over) || !onLattice(jump.to)) return false;
  const int dc = jump.over.column - jump.from.column;
  const int dr = jump.over.row - jump.from.row;
  // One step along one axis: a diagonal sums to 2, and `over` equal to `from` to 0.
  if (std::abs(dc) + std::abs(dr) != 1) return false;
  if (jump.to.column != jump.over.column + dc || jump.to.row != jump.over.row + dr) return false;
  const Bitboard to = bitOf(jump.to);
  return hasPeg(jump.from) && hasPeg(jump.over) && (holes & to) != 0 && (pegs & to) == 0;
}

Position Position::after(const Jump& jump) const {
  Position next = *this;
  // In a legal jump the XOR clears `from` and `over` and sets `to`, one peg fewer.
  next.pegs ^= bitOf(jump.from) | bitOf(jump.over) | bitOf(jump.to);
  return next;
}

std::vector<Jump> Position::jumps() const {
  std::vector<Jump> found;
  for (int from = 0; from < kCells; ++from) {
    for (int direction = 0; direction < kDirections; ++direction) {
      if ((jumpSources(holes, pegs, direction) >> from & 1) == 0) continue;
      const int step = kStep[direction];
      // West from bit 16 gives bits 15 and 14: (2, 2) over (1, 2) into (0, 2).
      found.push_back({squareOf(from), squareOf(from + step), squareOf(from + 2 * step)});
    }
  }
  return found;
}

bool Position::hasJump() const {
  return anyJump(holes, pegs);
}

}  // namespace pegleap::solver
