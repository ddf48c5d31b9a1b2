// The positions of the first jumps: the French board's counts by depth, and on a small board the
// same classes as a plain walk over every position finds.
#include "solver/early_positions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

Position board(std::string_view key) {
  return *Position::fromRows(findBoard(key)->grid);
}

// The classes after exactly 0 to 7 jumps, as an independent count gave them.
TEST(EarlyPositions, TheFrenchBoardHasTheKnownNumberOfClassesAtEachDepth) {
  const Position start = board("R36_37_france");
  const std::vector<Bitboard> all = positionsWithinJumps(start, 7);
  const std::vector<std::size_t> expected = {1, 3, 10, 47, 251, 1248, 5915, 26178};
  std::vector<std::size_t> counted(expected.size(), 0);
  for (const Bitboard pegs : all) ++counted[static_cast<std::size_t>(36 - std::popcount(pegs))];
  EXPECT_EQ(counted, expected);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// Every position the jumps reach, not only representatives, brought to its class at the end.
std::vector<Bitboard> plainWalk(const Position& start, int jumps) {
  std::set<Bitboard> seen{start.pegs};
  std::vector<Position> level{start};
  for (int depth = 0; depth < jumps; ++depth) {
    std::vector<Position> next;
    for (const Position& position : level) {
      for (const Jump& jump : position.jumps()) {
        const Position after = position.after(jump);
        if (seen.insert(after.pegs).second) next.push_back(after);
      }
    }
    level = std::move(next);
  }
  const Symmetries symmetries(start.holes);
  std::set<Bitboard> classes;
  for (const Bitboard pegs : seen) classes.insert(symmetries.canonical(pegs));
  return {classes.begin(), classes.end()};
}

// Starts of several symmetries: the whole group (RCrest), a mirror (the French start), none.
TEST(EarlyPositions, TheClassesAreThoseOfAPlainWalk) {
  Position lopsided = board("R32_33_english");
  lopsided.pegs &= ~cellBit(2, 2) & ~cellBit(4, 3);
  for (const Position& start : {board("RCrest"), board("R36_37_france"), lopsided}) {
    EXPECT_EQ(positionsWithinJumps(start, 4), plainWalk(start, 4));
  }
  EXPECT_EQ(
      positionsWithinJumps(board("RCrest"), 0),
      std::vector<Bitboard>{Symmetries(board("RCrest").holes).canonical(board("RCrest").pegs)});
}

}  // namespace
}  // namespace pegleap::solver
