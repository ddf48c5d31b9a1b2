// Every board's start can be cleared to one peg, by following the solver's hints.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.hpp"
#include "solver/solver.hpp"

namespace pegleap::solver {
namespace {

// The two boards whose first answer takes the solver over half a second (R33_Blower,
// R36_37_france) are left to the bench's --starts run, which checks them the same way.
bool quickToSolve(std::string_view key) {
  return key != "R33_Blower" && key != "R36_37_france";
}

TEST(Starts, FollowingTheHintsClearsEveryQuickBoardToOnePeg) {
  Solver solver;
  int boards = 0;
  for (const BoardDefinition& board : catalogue()) {
    if (!quickToSolve(board.key)) continue;
    SCOPED_TRACE(board.key);
    ++boards;
    Position position = *Position::fromRows(board.grid);
    for (;;) {
      const Answer answer = solver.solve(position);
      ASSERT_EQ(answer.fewestPegs, 1);
      if (!answer.hint) break;
      ASSERT_TRUE(position.isLegal(*answer.hint));
      position = position.after(*answer.hint);
    }
    EXPECT_EQ(position.pegCount(), 1);
  }
  EXPECT_EQ(boards, 22);
}

}  // namespace
}  // namespace pegleap::solver
