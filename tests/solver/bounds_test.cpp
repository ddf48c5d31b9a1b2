// The proofs of impossibility: the known pagodas hold, and no test rules out a possible finish.
#include "solver/bounds.hpp"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/catalogue.hpp"
#include "random_play.hpp"
#include "reference.hpp"

namespace pegleap::solver {
namespace {

bool isHole(Bitboard holes, int column, int row) {
  return column >= 0 && column < kSide && row >= 0 && row < kSide &&
         (holes >> cellIndex(column, row) & 1) != 0;
}

// Every jump of the hole set, cell by cell: a over b into c never raises the weight.
TEST(KnownPagodas, EachIsAPagodaOnItsHoleSet) {
  std::set<Bitboard> catalogueHoles;
  for (const BoardDefinition& board : catalogue())
    catalogueHoles.insert(Position::fromRows(board.grid)->holes);
  ASSERT_FALSE(knownPagodas().empty());
  for (const KnownPagoda& known : knownPagodas()) {
    EXPECT_TRUE(catalogueHoles.count(known.holes)) << known.target;
    EXPECT_TRUE(known.holes >> known.target & 1) << known.target;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (!isHole(known.holes, column, row) || !isHole(known.holes, column + dc, row + dr) ||
              !isHole(known.holes, column + 2 * dc, row + 2 * dr))
            continue;
          const auto& w = known.weight;
          EXPECT_LE(w[cellIndex(column + 2 * dc, row + 2 * dr)],
                    w[cellIndex(column, row)] + w[cellIndex(column + dc, row + dr)])
              << "pagoda for cell " << known.target << ", jump from " << column << "," << row;
        }
      }
    }
  }
}

// Positions from random play on every board: whenever the plain search still finds one peg,
// the test must leave it possible; and it must rule out a good share of those where it cannot
// (about half of them, measured),
// or it would be no proof at all.
TEST(OnePegTest, NeverRulesOutAFinishThatExistsAndRulesOutMostThatDoNot) {
  int impossible = 0;
  int ruledOut = 0;
  testing::forEachPositionOfRandomPlay(
      3, 6,
      [&](const BoardDefinition& board, const Position& start, testing::Reference& reference,
          const Position& position) {
        if (position.pegCount() > 14) return;
        const OnePegTest test(start.holes, positionClass(position.pegs));
        const bool may = test.mayEndWithOnePeg(position.pegs);
        if (reference.fewest(position.pegs) == 1) {
          EXPECT_TRUE(may) << board.key << " " << position.pegs;
        } else {
          ++impossible;
          ruledOut += may ? 0 : 1;
        }
      });
  ASSERT_GT(impossible, 100);
  EXPECT_GT(ruledOut * 3, impossible);
}

}  // namespace
}  // namespace pegleap::solver
