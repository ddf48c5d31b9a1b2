// Proofs that a position cannot end with one peg: position classes and pagoda functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// A pagoda for a last peg on `target` of the hole set `holes`, found by linear programming for
// one of the catalogue's hole sets (tools/pagoda_search.cpp) and kept in pagoda_table.cpp. The
// table holds one last cell of each orbit under the symmetries; the others use its images.
struct KnownPagoda {
  Bitboard holes = 0;
  int target = 0;  // bit index of the last cell
  std::array<std::int32_t, kCells> weight{};
};
std::span<const KnownPagoda> knownPagodas();

// For one hole set and one position class: the cells where a last peg can stand, and the
// pagodas of each of them (the distance pagoda, and the known ones and their images). It answers
// whether a position may still end with one peg.
class OnePegTest {
 public:
  OnePegTest(Bitboard holes, int positionClass);

  // False only when no last peg is possible: no cell of the class, or each one ruled out by its
  // pagoda. True says nothing for sure.
  bool mayEndWithOnePeg(Bitboard pegs) const { return possibleTargets(pegs, allTargets()) != 0; }
  // The targets among `candidates` (bit i for the i-th target) that no pagoda rules out. A jump
  // only lowers pagoda totals, so the targets of a position's successors lie within its own:
  // the search hands each position's set down and never tests a target twice in vain.
  std::uint64_t possibleTargets(Bitboard pegs, std::uint64_t candidates) const;
  std::uint64_t allTargets() const {
    return targets_.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << targets_.size()) - 1;
  }
  bool anyTarget() const { return !targets_.empty(); }

  // The same test kept up jump by jump, as the search goes: the totals of every pagoda for a
  // position, and from them those after a jump (number from * 4 + direction), for the pagodas
  // of the targets among `candidates` only, with the targets that stay possible.
  int pagodas() const { return static_cast<int>(pagodas_.size()); }
  void totalsOf(Bitboard pegs, std::int32_t* totals) const;
  std::uint64_t afterJump(const std::int32_t* totals, int jump, std::uint64_t candidates,
                          std::int32_t* next) const;

  std::size_t bytes() const {
    return sizeof(*this) + pagodas_.size() * (sizeof(Pagoda) + sizeof(std::int32_t)) +
           change_.size() * sizeof(std::int32_t);
  }

 private:
  // The pagodas of a target are pagodas_[first] to pagodas_[first + count - 1]; the target
  // stays possible while the position weighs at least need_[i] in every one of them.
  struct Target {
    int first = 0;
    int count = 0;
  };
  std::vector<std::int32_t> need_;
  std::vector<Pagoda> pagodas_;
  // change_[jump * pagodas() + i]: what the jump does to the total of pagoda i (never more than 0).
  std::vector<std::int32_t> change_;
  std::vector<Target> targets_;
};

}  // namespace pegleap::solver
