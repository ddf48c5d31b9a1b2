// The positions a game can reach in its first few jumps, one representative per symmetry class.
#pragma once

#include <vector>

#include "solver/position.hpp"

namespace pegleap::solver {

// Every position reachable from `start` in at most `jumps` jumps, each brought to its least
// image under the symmetries of the hole set, sorted and without repeats. A position reached
// in d jumps has d pegs fewer than the start, so the peg count tells how deep each one lies.
std::vector<Bitboard> positionsWithinJumps(const Position& start, int jumps);

}  // namespace pegleap::solver
