// The two-peg pagoda test against the plain search, on positions of random play.
#include "solver/two_pegs.hpp"

#include <gtest/gtest.h>

#include "catalogue/catalogue.hpp"
#include "random_play.hpp"
#include "reference.hpp"

namespace pegleap::solver {
namespace {

// On every board, whenever the plain search still reaches two pegs or one, the test must leave
// two possible (a position that ends with one peg has passed through two); on the boards with
// known pagodas it must also rule out a fair share of those where two are out of reach (about a
// fifth of them, measured: 323 of 1,713), or it would prove nothing.
TEST(TwoPegTest, NeverRulesOutAFinishThatExistsAndRulesOutSomeThatDoNot) {
  int impossible = 0;
  int ruledOut = 0;
  int withPagodas = 0;
  testing::forEachPositionOfRandomPlay(
      7, 12,
      [&](const BoardDefinition& board, const Position& start, testing::Reference& reference,
          const Position& position) {
        if (position.pegCount() > 14 || position.pegCount() < 3) return;
        const TwoPegTest test(start.holes, positionClass(position.pegs));
        withPagodas += test.empty() ? 0 : 1;
        const bool may = test.mayEndWithTwoPegs(position.pegs);
        if (reference.fewest(position.pegs) <= 2) {
          EXPECT_TRUE(may) << board.key << " " << position.pegs;
        } else if (!test.empty()) {
          ++impossible;
          ruledOut += may ? 0 : 1;
        }
      });
  ASSERT_GT(withPagodas, 100);
  ASSERT_GT(impossible, 50);
  EXPECT_GT(ruledOut * 8, impossible);
}

}  // namespace
}  // namespace pegleap::solver
