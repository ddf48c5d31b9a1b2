// Positions and answers as the numbers that cross between the page and its worker.
#include "frontends/web/worker_messages.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue/catalogue.hpp"

namespace pegleap::web {
namespace {

using solver::Answer;
using solver::Jump;
using solver::Position;

TEST(WorkerMessages, EveryAnswerOfARealBoardCrossesWhole) {
  // Every jump of the 37-hole board's start, and every fewest count a position can have.
  const Position start = *Position::fromRows(findBoard("R36_37_france")->grid);
  for (int fewest = 1; fewest <= 37; fewest += 4) {
    const Answer without{fewest, std::nullopt};
    EXPECT_EQ(decodeAnswer(encodeAnswer(without)), without);
  }
  Position position = start;
  for (int move = 0; move < 6; ++move) {
    for (const Jump& jump : position.jumps()) {
      const Answer answer{move + 1, jump};
      EXPECT_EQ(decodeAnswer(encodeAnswer(answer)), answer);
    }
    position = position.after(position.jumps().back());
  }
}

TEST(WorkerMessages, NumbersThatNoAnswerGivesAreRefused) {
  const int hintBit = 1 << 6;
  auto withHint = [&](int fromColumn, int fromRow, int toColumn, int toRow) {
    return 1 | hintBit | fromColumn << 7 | fromRow << 10 | toColumn << 13 | toRow << 16;
  };
  for (const int code :
       {-1, std::numeric_limits<int>::min(), 1 << 19, 1 | 5 << 7, withHint(0, 0, 1, 0),
        withHint(0, 0, 2, 2), withHint(0, 0, 0, 3), withHint(7, 3, 5, 3), withHint(3, 3, 3, 3)}) {
    EXPECT_FALSE(decodeAnswer(code)) << code;
  }
  EXPECT_TRUE(decodeAnswer(withHint(5, 3, 3, 3)));
}

TEST(WorkerMessages, PositionsCrossAsTheirMasksAndNothingElseIsAPosition) {
  const Position start = *Position::fromRows(findBoard("R32_33_english")->grid);
  EXPECT_EQ(positionFromNumbers(numberOf(start.holes), numberOf(start.pegs)), start);
  const double holes = numberOf(start.holes);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The corner (0, 0) is no hole of the English board.
  ASSERT_EQ(start.holes & 1, 0U);
  for (const auto& [h, p] :
       {std::pair{holes, numberOf(start.pegs | 1)}, std::pair{holes, 0.5}, std::pair{-1.0, 0.0},
        std::pair{nan, 0.0}, std::pair{holes, nan}, std::pair{std::ldexp(1.0, 49), 0.0},
        std::pair{std::numeric_limits<double>::infinity(), 0.0}}) {
    EXPECT_FALSE(positionFromNumbers(h, p)) << h << " " << p;
  }
}

}  // namespace
}  // namespace pegleap::web
