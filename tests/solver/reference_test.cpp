// The solver's answers and hints against the plain search, on whole reachable sets and samples.
#include "reference.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/solver.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

using testing::Reference;

std::string text(const Position& position) {
  std::string out;
  for (const auto& row : position.rows()) out += std::string(row.data()) + "\n";
  return out;
}

// The answer is the reference's, and the hint is a legal jump after which the reference still
// reaches as few pegs; with no jump left there is no hint.
void expectExact(Solver& solver, Reference& reference, const Position& position) {
  const Answer answer = solver.solve(position);
  const int fewest = reference.fewest(position.pegs);
  ASSERT_EQ(answer.fewestPegs, fewest) << text(position);
  if (!position.hasJump()) {
    EXPECT_FALSE(answer.hint) << text(position);
    return;
  }
  ASSERT_TRUE(answer.hint) << text(position);
  ASSERT_TRUE(position.isLegal(*answer.hint)) << text(position);
  EXPECT_EQ(reference.fewest(position.after(*answer.hint).pegs), fewest) << text(position);
}

std::vector<Position> reachableFrom(const Position& start) {
  std::set<Bitboard> seen{start.pegs};
  std::vector<Position> all{start};
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (const Jump& jump : all[i].jumps()) {
      const Position next = all[i].after(jump);
      if (seen.insert(next.pegs).second) all.push_back(next);
    }
  }
  return all;
}

Position board(std::string_view key) {
  return *Position::fromRows(findBoard(key)->grid);
}

// The small boards whose whole reachable sets the plain search covers in well under a second.
TEST(SolverAgainstReference, EveryReachablePositionOfTheSmallBoards) {
  for (const char* key : {"RCrest", "R_SmallSquare", "R_H1433", "R_Pyramid", "R_Arrow2"}) {
    SCOPED_TRACE(key);
    Solver solver(std::size_t{4} << 20);
    const Position start = board(key);
    Reference reference(start.holes);
    const std::vector<Position> all = reachableFrom(start);
    EXPECT_GT(all.size(), 100u);
    for (const Position& position : all) expectExact(solver, reference, position);
  }
}

// Positions from random play on every board, from the point where the plain search can follow,
// asked in the order of play as the board screen asks them.
TEST(SolverAgainstReference, PositionsFromRandomPlayOnEveryBoard) {
  std::mt19937 random(7);
  Solver solver(std::size_t{8} << 20);
  for (const BoardDefinition& definition : catalogue()) {
    SCOPED_TRACE(definition.key);
    const Position start = *Position::fromRows(definition.grid);
    Reference reference(start.holes);
    for (int game = 0; game < 3; ++game) {
      Position position = start;
      while (position.hasJump()) {
        if (position.pegCount() <= 15) expectExact(solver, reference, position);
        const auto jumps = position.jumps();
        position = position.after(jumps[random() % jumps.size()]);
      }
      expectExact(solver, reference, position);
    }
  }
}

// Pegs scattered at random over both hole sets and over hole sets of fewer symmetries, where
// a symmetry wrongly taken for one of the hole set would mix up positions in the memo.
TEST(SolverAgainstReference, RandomPegsOnHoleSetsOfEverySymmetry) {
  const std::array<std::string_view, kSide> holeSets[] = {
      holeSetGrid(HoleSet::Holes33),
      holeSetGrid(HoleSet::Holes37),
      {"-------", "-------", ".......", ".......", ".......", "-------", "-------"},
      {".------", "..-----", "...----", "....---", ".....--", "......-", "......."},
      {"--.----", "--...--", "-......", "-..-..-", "......-", "--...--", "----.--"},
      {"...----", "...----", ".......", ".......", ".......", "-------", "-------"},
  };
  std::mt19937 random(11);
  for (const auto& rows : holeSets) {
    const Bitboard holes = Position::fromRows(rows)->holes;
    Solver solver(std::size_t{2} << 20);
    Reference reference(holes);
    for (int sample = 0; sample < 60; ++sample) {
      Position position{holes, 0};
      const int pegs = 6 + static_cast<int>(random() % 9);
      while (position.pegCount() < pegs) {
        const int cell = static_cast<int>(random() % kCells);
        position.pegs |= (Bitboard{1} << cell) & holes;
      }
      expectExact(solver, reference, position);
    }
  }
}

// A memo far too small for the questions: entries are evicted all the time, and the answers
// must not change for it.
TEST(SolverAgainstReference, ATinyMemoChangesNoAnswer) {
  Solver solver(Memo::kMinBytes);
  const Position start = board("R_Arrow2");
  Reference reference(start.holes);
  for (const Position& position : reachableFrom(start)) expectExact(solver, reference, position);
}

// A position that comes down to one peg, made by jumps played backwards from a single peg on a
// random hole: a peg leaves its cell over a free hole into another, which both fill.
Position backwardsFromOnePeg(Bitboard holes, int pegs, std::mt19937& random) {
  for (;;) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
      if (holes >> cell & 1) cells.push_back(cell);
    }
    Position position{holes, Bitboard{1} << cells[random() % cells.size()]};
    while (position.pegCount() < pegs) {
      std::vector<Bitboard> unjumps;
      for (int to = 0; to < kCells; ++to) {
        if ((position.pegs >> to & 1) == 0) continue;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int column = to % kSide + 2 * dc, row = to / kSide + 2 * dr;
          if (column < 0 || column >= kSide || row < 0 || row >= kSide) continue;
          const Bitboard over = cellBit(to % kSide + dc, to / kSide + dr);
          const Bitboard from = cellBit(column, row);
          if ((holes & over) == 0 || (holes & from) == 0) continue;
          if ((position.pegs & (over | from)) != 0) continue;
          unjumps.push_back(position.pegs ^ (Bitboard{1} << to) ^ over ^ from);
        }
      }
      if (unjumps.empty()) break;
      position.pegs = unjumps[random() % unjumps.size()];
    }
    if (position.pegCount() == pegs) return position;
  }
}

// The search leaves out jumps that commute with everything played since they were proved to
// lead nowhere. With the memo emptied before every question the proofs rest on that alone: on
// the large boards, positions that come down to one peg (where a jump left out wrongly would
// lose the line) and those one jump away from them.
TEST(SolverAgainstReference, JumpsLeftOutAsCommutingLoseNoLine) {
  std::mt19937 random(23);
  Solver solver(Memo::kMinBytes);
  for (const char* key : {"R36_37_france", "R32_33_english", "R33_Blower"}) {
    SCOPED_TRACE(key);
    const Bitboard holes = board(key).holes;
    Reference reference(holes);
    for (int sample = 0; sample < 12; ++sample) {
      const Position position = backwardsFromOnePeg(holes, 10 + sample % 6, random);
      solver.clearMemo();
      expectExact(solver, reference, position);
      EXPECT_EQ(solver.solve(position).fewestPegs, 1) << text(position);
      const auto jumps = position.jumps();
      solver.clearMemo();
      expectExact(solver, reference, position.after(jumps[random() % jumps.size()]));
    }
  }
}

// Searches for one peg that are tried again in other orders after a few positions, down to
// one, give the same answers: what a stopped attempt leaves in the memo is proved.
TEST(SolverAgainstReference, SearchesTriedAgainInOtherOrdersChangeNoAnswer) {
  for (const std::uint64_t firstAttempt : {1, 7, 300}) {
    SCOPED_TRACE(firstAttempt);
    Solver solver(std::size_t{1} << 20, firstAttempt);
    for (const char* key : {"R_Pyramid", "R_Arrow2"}) {
      const Position start = board(key);
      Reference reference(start.holes);
      for (const Position& position : reachableFrom(start)) {
        expectExact(solver, reference, position);
      }
    }
  }
}

// Searches stopped after a few positions leave only facts in the memo.
TEST(SolverAgainstReference, StoppedSearchesLeaveNoWrongFacts) {
  Solver solver(std::size_t{1} << 20);
  const Position start = board("R_Pyramid");
  Reference reference(start.holes);
  int stopped = 0;
  for (const Position& position : reachableFrom(start)) {
    Limits limits;
    limits.nodes = 1 + position.pegs % 3000;
    const auto early = solver.solve(position, limits);
    if (!early) {
      ++stopped;
    } else {
      EXPECT_EQ(early->fewestPegs, reference.fewest(position.pegs)) << text(position);
    }
    expectExact(solver, reference, position);
  }
  EXPECT_GT(stopped, 0);
}

TEST(Solver, MirrorImagesAndRotationsHaveTheSameAnswer) {
  Solver solver;
  const Position position = *Position::fromRows(
      {"--o..--", "--oo.--", "ooo.o..", ".oooooo", "..oo.o.", "--.o.--", "--..o--"});
  const int fewest = solver.solve(position).fewestPegs;
  const Symmetries symmetries(position.holes);
  ASSERT_EQ(symmetries.count(), 8);
  for (int s = 1; s < kSymmetries; ++s) {
    Solver fresh;
    const Position image{position.holes, symmetries.map(s, position.pegs)};
    EXPECT_EQ(fresh.solve(image).fewestPegs, fewest) << s;
    // And the same solver, whose memo already holds the first position, agrees.
    const Answer shared = solver.solve(image);
    EXPECT_EQ(shared.fewestPegs, fewest) << s;
    ASSERT_TRUE(shared.hint);
    EXPECT_TRUE(image.isLegal(*shared.hint)) << s;
  }
}

TEST(Solver, APositionWithoutJumpsIsItsOwnAnswer) {
  Solver solver;
  const Position position = *Position::fromRows(
      {"--o.o--", "--...--", "o.....o", ".......", "..o....", "--...--", "--..o--"});
  EXPECT_EQ(solver.solve(position), (Answer{6, std::nullopt}));
  EXPECT_EQ(solver.solve(Position{position.holes, 0}), (Answer{0, std::nullopt}));
}

}  // namespace
}  // namespace pegleap::solver
