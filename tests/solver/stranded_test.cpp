// Stranded pegs: hand-made cases, and against every position reachable from positions of play.
#include "solver/stranded.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "random_play.hpp"
#include "reference.hpp"

namespace pegleap::solver {
namespace {

// Rows of the 33-hole cross where 'x' is a peg expected stranded and 'o' one that is not.
struct Case {
  const char* what;
  std::array<std::string_view, kSide> rows;
  int least;
};

const Case kCases[] = {
    // The pair below can only jump along its row, so no peg ever comes near the top.
    {"a peg far from all others",
     {"--x..--", "--...--", ".......", ".......", ".......", "--.oo--", "--...--"},
     2},
    {"a row without jumps keeps every peg",
     {"--xxx--", "--...--", ".......", ".......", ".......", "--...--", "--...--"},
     3},
    {"the middle peg leaves, the two beside it are stranded",
     {"--xox--", "--.o.--", ".......", ".......", ".......", "--...--", "--...--"},
     3},
    {"a peg comes next to the lone one and it jumps",
     {"--o..--", "--...--", "--o....", "..o....", ".......", "--...--", "--...--"},
     1},
};

TEST(StrandedPegs, HandMadeCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Bitboard holes = 0, pegs = 0, expected = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        const char mark = c.rows[row][column];
        if (mark != '-') holes |= cellBit(column, row);
        if (mark == 'o' || mark == 'x') pegs |= cellBit(column, row);
        if (mark == 'x') expected |= cellBit(column, row);
      }
    }
    EXPECT_EQ(strandedPegs(holes, pegs), expected);
    EXPECT_EQ(leastPegsLeft(holes, pegs), c.least);
    EXPECT_EQ(testing::Reference(holes).fewest(pegs), c.least);
  }
}

// From positions of random play on every board, every position that some line of jumps
// reaches still holds the stranded pegs, and no line leaves fewer pegs than the bound.
TEST(StrandedPegs, StayInEveryReachablePositionAndBoundTheFewest) {
  int withStranded = 0;
  int aboveOne = 0;
  testing::forEachPositionOfRandomPlay(
      5, 4,
      [&](const BoardDefinition& board, const Position& start, testing::Reference& reference,
          const Position& position) {
        if (position.pegCount() > 12) return;
        const Bitboard stranded = strandedPegs(start.holes, position.pegs);
        ASSERT_EQ(stranded & ~position.pegs, 0u);
        withStranded += stranded != 0 ? 1 : 0;
        const int least = leastPegsLeft(start.holes, position.pegs);
        aboveOne += least > 1 ? 1 : 0;
        ASSERT_LE(least, reference.fewest(position.pegs)) << board.key << " " << position.pegs;
        std::set<Bitboard> seen{position.pegs};
        std::vector<Position> open{position};
        while (!open.empty()) {
          const Position next = open.back();
          open.pop_back();
          ASSERT_EQ(next.pegs & stranded, stranded) << board.key << " " << position.pegs;
          for (const Jump& jump : next.jumps()) {
            const Position after = next.after(jump);
            if (seen.insert(after.pegs).second) open.push_back(after);
          }
        }
      });
  // Random play strands pegs often enough that a bound finding none would be no bound at all.
  EXPECT_GT(withStranded, 100);
  EXPECT_GT(aboveOne, 100);
}

}  // namespace
}  // namespace pegleap::solver
