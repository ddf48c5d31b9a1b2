// The best line from a position: the jumps, one after another, that end on the fewest pegs the
// position can still reach. What "Show me" plays, and how the daily puzzle's way is checked.
#pragma once

#include <vector>

#include "solver/position.hpp"

namespace pegleap::solver {

class Solver;

// Follows the solver's hint from each position to the next until no jump is left: every jump
// keeps the fewest pegs reachable, so the line ends on exactly that many.
std::vector<Jump> bestLine(Solver& solver, Position position);

}  // namespace pegleap::solver
