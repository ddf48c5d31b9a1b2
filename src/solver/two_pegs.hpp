// Proofs by pagoda functions that a position cannot end with two pegs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/bounds.hpp"

namespace pegleap::solver {

// A position that ends with two pegs on a and b weighs at least w(a) + w(b) in every pagoda of
// its hole set, and the pair has the position's class, which no jump changes. So a position
// that weighs less, in some pagoda, than every pair of its class can never come down to two
// pegs. The pagodas are the known ones of the hole set (found for single last pegs) under every
// symmetry of it: their weights below zero on corners and edges are what makes the test strong,
// and a pagoda whose cheapest pair no position can weigh less than is left out.
class TwoPegTest {
 public:
  TwoPegTest(Bitboard holes, int positionClass);

  // False only when some pagoda rules out every pair of the class. True says nothing for sure.
  bool mayEndWithTwoPegs(Bitboard pegs) const {
    for (std::size_t i = 0; i < pagodas_.size(); ++i) {
      if (pagodas_[i].of(pegs) < need_[i]) return false;
    }
    return true;
  }
  bool empty() const { return pagodas_.empty(); }
  std::size_t bytes() const {
    return sizeof(*this) + pagodas_.size() * (sizeof(Pagoda) + sizeof(std::int32_t));
  }

 private:
  std::vector<Pagoda> pagodas_;
  std::vector<std::int32_t> need_;  // per pagoda, the least weight of a pair of the class
};

}  // namespace pegleap::solver
