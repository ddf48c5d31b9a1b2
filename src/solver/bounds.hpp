// Proofs that a position cannot end with one peg: position classes and pagoda functions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/position.hpp"

namespace pegleap::solver {

// The class of a set of pegs that no jump changes. Colour cell (c, r) by (c + r) mod 3, and
// again by (c - r) mod 3: the three cells of a jump have three different colours in both
// colourings, so a jump flips the parity of the peg count of every colour. The parities, taken
// up to flipping all three, are therefore fixed for good: two bits per colouring, 16 classes.
int positionClass(Bitboard pegs);

// Class 0 in either colouring is the class of an even number of pegs per colour, which no
// single peg has: such a position never ends with fewer than two pegs.
bool classAllowsOnePeg(int positionClass);

// A pagoda function gives each cell a weight such that for every jump from a over b into c,
// w(a) + w(b) >= w(c): the total weight of the pegs never rises. A position whose total is below
// w(x) can therefore never become a single peg on x.
struct Pagoda {
  std::array<std::int32_t, kCells> weight{};
  // Row tables of the same weights: the weight of the pegs of a row, for each of its 128 fills.
  std::array<std::array<std::int32_t, 128>, kSide> rowSum{};

  std::int32_t of(Bitboard pegs) const;
  // Whether no jump between holes of `holes` raises the total.
  bool holdsOn(Bitboard holes) const;
};

Pagoda makePagoda(const std::array<std::int32_t, kCells>& weights);

// Pagodas that are strong for a last peg on `target`: the weight falls with the distance to
// the target along a Fibonacci sequence, so a jump straight towards it keeps the total exact.
Pagoda distancePagoda(Bitboard holes, Square target);

// For one hole set and one position class: the cells where a last peg can stand, and a
// pagoda for each of them. It answers whether a position may still end with one peg.
class OnePegTest {
 public:
  OnePegTest(Bitboard holes, int positionClass);

  // False only when no last peg is possible: no cell of the class, or each one ruled out by its
  // pagoda. True says nothing for sure.
  bool mayEndWithOnePeg(Bitboard pegs) const;
  bool anyTarget() const { return !targets_.empty(); }
  std::size_t bytes() const { return sizeof(*this) + pagodas_.size() * sizeof(Pagoda); }

 private:
  struct Target {
    std::int32_t need = 0;  // the pagoda's weight of the target cell
    int pagoda = 0;
  };
  std::vector<Pagoda> pagodas_;
  std::vector<Target> targets_;
};

}  // namespace pegleap::solver
