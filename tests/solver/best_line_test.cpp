// The best line: legal jumps, one after another, ending on exactly the fewest pegs the plain
// search finds, with no jump left.
#include "solver/best_line.hpp"

#include <gtest/gtest.h>

#include "random_play.hpp"
#include "solver/solver.hpp"

namespace pegleap::solver {
namespace {

using testing::forEachPositionOfRandomPlay;
using testing::Reference;

// Plays the line and gives where it ends; fails the test at the first jump that is not legal.
Position playLine(Position position, const std::vector<Jump>& line) {
  for (const Jump& jump : line) {
    EXPECT_TRUE(position.isLegal(jump));
    if (!position.isLegal(jump)) break;
    position = position.after(jump);
  }
  return position;
}

TEST(BestLine, EndsOnTheFewestPegsReachableWithNoJumpLeft) {
  Solver solver(std::size_t{4} << 20, Solver::kFirstAttempt, 0);
  int checked = 0;
  forEachPositionOfRandomPlay(
      7, 1,
      [&](const BoardDefinition& board, const Position&, Reference& reference,
          const Position& position) {
        if (position.pegCount() > 14) return;
        const int fewest = reference.fewest(position.pegs);
        const std::vector<Jump> line = bestLine(solver, position);
        const Position end = playLine(position, line);
        EXPECT_EQ(end.pegCount(), fewest) << board.key;
        EXPECT_FALSE(end.hasJump()) << board.key;
        EXPECT_EQ(static_cast<int>(line.size()), position.pegCount() - fewest) << board.key;
        ++checked;
      });
  EXPECT_GT(checked, 100);
}

TEST(BestLine, FromAPositionWithNoJumpIsEmpty) {
  const Position stranded = *Position::fromRows(
      {"--...--", "--.o.--", ".......", "...o...", ".......", "--...--", "--..o--"});
  Solver solver(std::size_t{1} << 20, Solver::kFirstAttempt, 0);
  EXPECT_TRUE(bestLine(solver, stranded).empty());
}

TEST(BestLine, ClearsTheCrossToOnePeg) {
  const Position cross = *Position::fromRows(findBoard("RCrest")->grid);
  Solver solver(std::size_t{1} << 20, Solver::kFirstAttempt, 0);
  const std::vector<Jump> line = bestLine(solver, cross);
  EXPECT_EQ(line.size(), 8u);
  EXPECT_EQ(playLine(cross, line).pegCount(), 1);
}

}  // namespace
}  // namespace pegleap::solver
