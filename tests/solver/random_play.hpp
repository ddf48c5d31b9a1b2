// Positions of random games on every board, each with the plain search of its hole set.
#pragma once

#include <random>

#include "catalogue/catalogue.hpp"
#include "reference.hpp"
#include "solver/position.hpp"

namespace pegleap::solver::testing {

// Plays `games` random games on each board, one seeded sequence of jumps for all, and calls
// visit(board, start, reference, position) after every jump.
template <typename Visit>
void forEachPositionOfRandomPlay(unsigned seed, int games, Visit visit) {
  std::mt19937 random(seed);
  for (const BoardDefinition& board : catalogue()) {
    const Position start = *Position::fromRows(board.grid);
    Reference reference(start.holes);
    for (int game = 0; game < games; ++game) {
      Position position = start;
      while (position.hasJump()) {
        const auto jumps = position.jumps();
        position = position.after(jumps[random() % jumps.size()]);
        visit(board, start, reference, position);
      }
    }
  }
}

}  // namespace pegleap::solver::testing
