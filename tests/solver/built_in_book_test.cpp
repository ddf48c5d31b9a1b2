// The opening books built into the solver: each is the whole set of its board's early positions,
// agrees with itself from one jump to the next, and a sample of its deepest positions and their
// hints is checked against the solver searching without it. The book is made once by hand (tools/
// opening_book_main.cpp); checking all of it would take as long.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "solver/early_positions.hpp"
#include "solver/moves.hpp"
#include "solver/opening_book.hpp"
#include "solver/solver.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

// Of each book, enough of the deepest positions to find one made wrong, in seconds.
constexpr int kSample = 64;

const OpeningBook* frenchBook() {
  const Bitboard holes = Position::fromRows(findBoard("R36_37_france")->grid)->holes;
  for (const auto& book : builtInBooks()) {
    if (book->holes() == holes) return book.get();
  }
  return nullptr;
}

TEST(BuiltInBook, TheFrenchBoardHasOneOfEveryPositionOfItsFirstJumps) {
  const OpeningBook* book = frenchBook();
  ASSERT_NE(book, nullptr);
  const Position start = *Position::fromRows(findBoard("R36_37_france")->grid);
  EXPECT_EQ(book->start(), start);
  EXPECT_GE(book->jumps(), 6);
  const std::vector<Bitboard> early = positionsWithinJumps(start, book->jumps());
  ASSERT_EQ(book->size(), early.size());
  for (std::size_t i = 0; i < early.size(); ++i) ASSERT_EQ(book->key(i), early[i]) << i;
}

// 1 to 3 for that many pegs at the end, 0 for more: the least of the codes that are not 0.
int leastCode(int a, int b) {
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

TEST(BuiltInBook, EveryPositionBeforeTheDeepestHasTheBestOfItsSuccessors) {
  for (const auto& book : builtInBooks()) {
    const Symmetries symmetries(book->holes());
    const int deepestPegs = book->start().pegCount() - book->jumps();
    int checked = 0;
    for (std::size_t i = 0; i < book->size(); ++i) {
      const Bitboard pegs = book->key(i);
      if (std::popcount(pegs) == deepestPegs) continue;
      int best = 0;
      for (int direction = 0; direction < kDirections; ++direction) {
        for (Bitboard bits = jumpSources(book->holes(), pegs, direction); bits != 0;
             bits &= bits - 1) {
          const Bitboard after =
              symmetries.canonical(pegs ^ jumpMask(std::countr_zero(bits), direction));
          best = leastCode(best, book->fewestPegs(after).value_or(0));
        }
      }
      ASSERT_EQ(book->code(i), best) << i;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(BuiltInBook, ASampleOfTheDeepestPositionsHasTheSolversValue) {
  for (const auto& book : builtInBooks()) {
    const int deepestPegs = book->start().pegCount() - book->jumps();
    std::vector<std::size_t> deepest;
    for (std::size_t i = 0; i < book->size(); ++i) {
      if (std::popcount(book->key(i)) == deepestPegs) deepest.push_back(i);
    }
    ASSERT_FALSE(deepest.empty());
    std::mt19937_64 random(2027);
    std::shuffle(deepest.begin(), deepest.end(), random);
    deepest.resize(std::min<std::size_t>(deepest.size(), kSample));
    // In the order of the book, as neighbours share much of their search.
    std::sort(deepest.begin(), deepest.end());
    Solver solver;
    solver.useBooks({});
    for (const std::size_t i : deepest) {
      const Position position{book->holes(), book->key(i)};
      const int fewest = solver.solve(position).fewestPegs;
      ASSERT_EQ(book->code(i), fewest <= OpeningBook::kMostValue ? fewest : 0) << i;
      // And the hint keeps the value.
      const std::vector<Jump> jumps = position.jumps();
      if (jumps.empty() || book->code(i) == 0) continue;
      ASSERT_LT(book->hint(i), static_cast<int>(jumps.size())) << i;
      EXPECT_EQ(solver.solve(position.after(jumps[book->hint(i)])).fewestPegs, fewest) << i;
    }
  }
}

// A board's books are read when first wanted, once: every later call gives the same ones. Each
// board whose start has a book finds it among those of its holes (English and Blower share
// theirs), and the solver answers that start, and the position after its hint, from it.
TEST(BuiltInBook, EachBookedStartIsAnsweredFromItsOwnBook) {
  int booked = 0;
  for (const BoardDefinition& entry : catalogue()) {
    SCOPED_TRACE(entry.key);
    const Position start = *Position::fromRows(entry.grid);
    const Books books = builtInBooks(start.holes);
    EXPECT_EQ(builtInBooks(start.holes), books) << "read once";
    const auto own = std::find_if(books.begin(), books.end(),
                                  [&](const auto& book) { return book->start() == start; });
    if (own == books.end()) continue;
    ++booked;
    Solver solver;
    const Answer answer = solver.solve(start);
    EXPECT_EQ(solver.nodes(), 0u) << "answered from the book";
    const Symmetries symmetries(start.holes);
    EXPECT_EQ((*own)->fewestPegs(symmetries.canonical(start.pegs)), answer.fewestPegs);
    ASSERT_TRUE(answer.hint);
    ASSERT_TRUE(start.isLegal(*answer.hint));
    EXPECT_EQ((*own)->fewestPegs(symmetries.canonical(start.after(*answer.hint).pegs)),
              answer.fewestPegs);
  }
  EXPECT_EQ(booked, static_cast<int>(builtInBooks().size()));
}

TEST(BuiltInBook, TheSolverAnswersTheFrenchStartFromTheBook) {
  const Position start = *Position::fromRows(findBoard("R36_37_france")->grid);
  Solver solver;
  const Answer answer = solver.solve(start);
  EXPECT_EQ(answer.fewestPegs, 1);
  EXPECT_EQ(solver.nodes(), 0u);
  ASSERT_TRUE(answer.hint);
  ASSERT_TRUE(start.isLegal(*answer.hint));
  EXPECT_EQ(
      frenchBook()->fewestPegs(Symmetries(start.holes).canonical(start.after(*answer.hint).pegs)),
      1);
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The browser's books are the programs' cut to fewer jumps: every position of the shorter one,
// with the same value.
TEST(BuiltInBook, EachOfTheBrowsersBooksIsCutFromTheProgramsOne) {
  const std::filesystem::path folder = PEGLEAP_BOOK_SOURCES;
  int books = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "web")) {
    SCOPED_TRACE(entry.path().string());
    const OpeningBook::Read web = OpeningBook::parse(fileBytes(entry.path()));
    const OpeningBook::Read native =
        OpeningBook::parse(fileBytes(folder / "native" / entry.path().filename()));
    ASSERT_TRUE(web.book) << web.problem;
    ASSERT_TRUE(native.book) << native.problem;
    EXPECT_EQ(web.book->start(), native.book->start());
    EXPECT_LE(web.book->jumps(), native.book->jumps());
    const std::vector<Bitboard> early = positionsWithinJumps(web.book->start(), web.book->jumps());
    ASSERT_EQ(web.book->size(), early.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < web.book->size(); ++i) {
      ASSERT_EQ(web.book->key(i), early[i]);
      while (native.book->key(at) < early[i]) ++at;
      ASSERT_EQ(native.book->key(at), early[i]);
      ASSERT_EQ(web.book->code(i), native.book->code(at)) << i;
    }
    ++books;
  }
  EXPECT_GT(books, 0);
}

}  // namespace
}  // namespace pegleap::solver
