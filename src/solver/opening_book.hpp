// A book of exact answers for the first jumps of a board: every position within a few jumps of
// its start, one per symmetry class, with the fewest pegs a line from it can leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solver/position.hpp"

namespace pegleap::solver {

// The file, all numbers little-endian:
//   8 bytes  "PEGBOOK1"
//   8 bytes  the holes
//   8 bytes  the start's pegs
//   4 bytes  the jumps from the start the book covers
//   4 bytes  the number of positions
//   the positions' least images (see Symmetries::canonical), in increasing order, each with
//   one bit per hole (bit i for the i-th hole in the order of the cells) and written as its
//   difference from the one before (the first from zero) in 7-bit groups, low first, the high
//   bit of a byte set when another follows
//   the values, two bits each, four to a byte, the first in the low bits: 1 to 3 the fewest
//   pegs, 0 for four or more (left to the search)
//   a byte for each of the deepest positions (the most jumps from the start), in the same
//   order: the number, in Position::jumps(), of a jump that keeps its fewest pegs, 255 for none
//   (the hints of the others are in the book: a successor with the same value)
//   8 bytes  the FNV-1a hash of everything before it
class OpeningBook {
 public:
  static constexpr int kMostValue = 3;

  struct Read;
  // The book in `bytes`, or what is wrong with them.
  static Read parse(std::span<const std::uint8_t> bytes);
  // The holes of the board of the book in `bytes`, from its head alone; none for bytes that do
  // not start as a book's.
  static std::optional<Bitboard> holesOf(std::span<const std::uint8_t> bytes);
  static constexpr int kNoHint = 255;
  // The file of a book of `keys` (least images, increasing), their fewest pegs and, for the
  // deepest, their hints (kNoHint for none; the others' are not written).
  static std::vector<std::uint8_t> serialise(const Position& start, int jumps,
                                             const std::vector<Bitboard>& keys,
                                             const std::vector<int>& fewest,
                                             const std::vector<int>& hints);

  Bitboard holes() const { return holes_; }
  const Position& start() const { return start_; }
  int jumps() const { return jumps_; }
  std::size_t size() const { return keys_.size(); }
  Bitboard key(std::size_t i) const { return keys_[i]; }
  // 1 to 3, or 0 for four pegs or more.
  int code(std::size_t i) const { return codes_[i / 4] >> (2 * (i % 4)) & 3; }
  // For the deepest positions, the number in Position::jumps() of a jump that keeps the value;
  // kNoHint for the others and where the book has none.
  int hint(std::size_t i) const { return hints_[i]; }
  bool deepest(std::size_t i) const;
  // Where the book holds the position whose least image is `key`.
  std::optional<std::size_t> find(Bitboard key) const;
  // The fewest pegs from the position whose least image is `key`, when the book holds it and it
  // is at most three.
  std::optional<int> fewestPegs(Bitboard key) const;
  // Whether this book may take the place of `now` (none: no book) for its board: it starts where
  // `now` does and covers more jumps.
  bool extends(const OpeningBook* now) const {
    return now == nullptr || (now->start() == start_ && now->jumps() < jumps_);
  }
  std::size_t bytes() const {
    return keys_.size() * sizeof(Bitboard) + codes_.size() + hints_.size();
  }

 private:
  Position start_;
  Bitboard holes_ = 0;
  int jumps_ = 0;
  std::vector<Bitboard> keys_;
  std::vector<std::uint8_t> codes_;
  std::vector<std::uint8_t> hints_;  // one for every position
};

struct OpeningBook::Read {
  std::optional<OpeningBook> book;
  std::string problem;  // when there is no book
};

using Books = std::vector<std::shared_ptr<const OpeningBook>>;

// The books built into the program, read once. One that does not read leaves a line on stderr
// and no book: the solver then searches those positions as it would without one.
const Books& builtInBooks();
// The built-in books of the boards of `holes` (English and Blower share theirs), each read the
// first time it is wanted; none where the program has no book for them, or a book does not read.
Books builtInBooks(Bitboard holes);
// The file names of the built-in books of the boards of `holes` ("R36_37_france.book").
std::vector<std::string_view> builtInBookNames(Bitboard holes);

}  // namespace pegleap::solver
