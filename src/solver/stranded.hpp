// Pegs that no line of jumps can ever move again, and the lower bound on the fewest pegs they give.
#pragma once

#include "solver/position.hpp"

namespace pegleap::solver {

// The pegs of `pegs` that stay where they are in every position reachable from it. A peg leaves
// its cell only by jumping or by being jumped over, and for either another peg must stand next
// to it, in line with a hole that is free at the time. The cells where a peg can ever stand are
// fewer than the holes: a peg only lands where two pegs stood in line before. The pegs kept are
// the largest set such that none of them has a jump, or is jumped over, with a cell where a peg
// may still stand and a hole outside the set; they are found by dropping pegs from all of them
// until none is left to drop.
Bitboard strandedPegs(Bitboard holes, Bitboard pegs);

// At least this many pegs are left by every line of jumps from `pegs`: the stranded ones, and
// one of the others, or two when their position class (which no jump among them changes, since
// the stranded pegs take no part) has no single peg.
int leastPegsLeft(Bitboard holes, Bitboard pegs);

}  // namespace pegleap::solver
