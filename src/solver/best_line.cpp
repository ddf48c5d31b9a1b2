// Each position along the line is a question of its own; the memo carries what the first one
// proved, so the later ones are answered in a few lookups.
#include "solver/best_line.hpp"

#include "solver/solver.hpp"

namespace pegleap::solver {

std::vector<Jump> bestLine(Solver& solver, Position position) {
  std::vector<Jump> line;
  for (Answer answer = solver.solve(position); answer.hint; answer = solver.solve(position)) {
    line.push_back(*answer.hint);
    position = position.after(*answer.hint);
  }
  return line;
}

}  // namespace pegleap::solver
