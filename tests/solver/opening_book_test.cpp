// The opening book: its file read back, damaged files turned away, a book made for a small board
// against the plain search, and the solver answering from a book or without one alike.
#include "solver/opening_book.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "book_maker.hpp"
#include "catalogue/catalogue.hpp"
#include "reference.hpp"
#include "solver/early_positions.hpp"
#include "solver/solver.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

using testing::Reference;

constexpr int kCrestJumps = 5;

Position board(std::string_view key) {
  return *Position::fromRows(findBoard(key)->grid);
}

// RCrest's book, made once for every test here.
const std::vector<std::uint8_t>& crestBookFile() {
  static const std::vector<std::uint8_t> file = [] {
    const tools::BookContents made =
        tools::makeBook(board("RCrest"), kCrestJumps, 2, std::size_t{1} << 20, [](auto, auto) {});
    return OpeningBook::serialise(board("RCrest"), kCrestJumps, made.keys, made.fewest, made.hints);
  }();
  return file;
}

std::shared_ptr<const OpeningBook> readBook(const std::vector<std::uint8_t>& file) {
  OpeningBook::Read read = OpeningBook::parse(file);
  EXPECT_TRUE(read.book) << read.problem;
  return std::make_shared<const OpeningBook>(std::move(*read.book));
}

std::shared_ptr<const OpeningBook> crestBook() {
  return readBook(crestBookFile());
}

// RCrest's book with every hint of its deepest positions set to `hint`.
std::shared_ptr<const OpeningBook> crestBookWithHints(int hint) {
  const auto book = crestBook();
  std::vector<Bitboard> keys;
  std::vector<int> fewest;
  for (std::size_t i = 0; i < book->size(); ++i) {
    keys.push_back(book->key(i));
    fewest.push_back(book->code(i));
  }
  return readBook(OpeningBook::serialise(book->start(), book->jumps(), keys, fewest,
                                         std::vector<int>(keys.size(), hint)));
}

TEST(OpeningBook, AMadeBookHoldsThePlainSearchsValueForEveryEarlyPosition) {
  const Position start = board("RCrest");
  const auto book = crestBook();
  const std::vector<Bitboard> early = positionsWithinJumps(start, kCrestJumps);
  ASSERT_EQ(book->size(), early.size());
  Reference reference(start.holes);
  std::set<int> codes;
  int hints = 0;
  for (std::size_t i = 0; i < book->size(); ++i) {
    ASSERT_EQ(book->key(i), early[i]);
    const int fewest = reference.fewest(early[i]);
    const Position position{start.holes, early[i]};
    if (book->deepest(i) && position.hasJump()) {
      // The deepest positions' hints keep the value.
      const std::vector<Jump> jumps = position.jumps();
      ASSERT_LT(book->hint(i), static_cast<int>(jumps.size()));
      EXPECT_EQ(reference.fewest(position.after(jumps[book->hint(i)]).pegs), fewest);
      ++hints;
    } else {
      EXPECT_EQ(book->hint(i), OpeningBook::kNoHint);
    }
    codes.insert(book->code(i));
    EXPECT_EQ(book->code(i), fewest <= OpeningBook::kMostValue ? fewest : 0) << i;
    EXPECT_EQ(book->fewestPegs(early[i]),
              fewest <= OpeningBook::kMostValue ? std::optional<int>(fewest) : std::nullopt);
  }
  // The board has lines to one peg, positions that leave three and ones that leave more (none
  // leaves two): the codes at both ends are met.
  EXPECT_EQ(codes, (std::set<int>{0, 1, 3}));
  EXPECT_GT(hints, 0);
  EXPECT_EQ(book->fewestPegs(Symmetries(start.holes).canonical(start.pegs)), 1);
  // A position out of the book's reach is not in it.
  EXPECT_EQ(book->fewestPegs(0), std::nullopt);
}

// The solver's answer is the plain search's, and its hint a legal jump that keeps the value.
void expectExact(Solver& solver, Reference& reference, const Position& position) {
  const Answer answer = solver.solve(position);
  const int fewest = reference.fewest(position.pegs);
  ASSERT_EQ(answer.fewestPegs, fewest);
  if (!position.hasJump()) {
    EXPECT_FALSE(answer.hint);
    return;
  }
  ASSERT_TRUE(answer.hint);
  ASSERT_TRUE(position.isLegal(*answer.hint));
  EXPECT_EQ(reference.fewest(position.after(*answer.hint).pegs), fewest);
}

// Every position two jumps past the book's reach, and every one within it, where the hints come
// from the book, from a search for the book's value, or from a search alone.
std::vector<Position> positionsWithin(const Position& start, int jumps) {
  std::vector<Position> all{start};
  std::set<Bitboard> seen{start.pegs};
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (start.pegCount() - all[i].pegCount() == jumps) continue;
    for (const Jump& jump : all[i].jumps()) {
      const Position next = all[i].after(jump);
      if (seen.insert(next.pegs).second) all.push_back(next);
    }
  }
  return all;
}

// A hint past the jumps of its position, as a book made wrong might hold, is passed over for a
// search, as is a book without hints.
TEST(OpeningBook, TheSolverAnswersExactlyWithTheBookAndWithout) {
  const Position start = board("RCrest");
  Reference reference(start.holes);
  const std::vector<Position> all = positionsWithin(start, kCrestJumps + 2);
  const struct {
    const char* what;
    Books books;
  } cases[] = {
      {"with the book", {crestBook()}},
      {"with its deepest positions' hints out of reach", {crestBookWithHints(200)}},
      {"with no hints for its deepest positions", {crestBookWithHints(OpeningBook::kNoHint)}},
      {"without a book", {}},
  };
  for (const auto& [what, books] : cases) {
    SCOPED_TRACE(what);
    Solver solver(std::size_t{1} << 20);
    solver.useBooks(books);
    for (const Position& position : all) expectExact(solver, reference, position);
  }
}

TEST(OpeningBook, APositionOfTheBookIsAnsweredWithoutASearch) {
  const Position start = board("RCrest");
  Solver solver(std::size_t{1} << 20);
  solver.useBooks({crestBook()});
  const Answer answer = solver.solve(start);
  EXPECT_EQ(answer.fewestPegs, 1);
  EXPECT_EQ(solver.nodes(), 0u);
  // Without the book the same question takes a search.
  Solver searching(std::size_t{1} << 20);
  searching.useBooks({});
  EXPECT_EQ(searching.solve(start).fewestPegs, 1);
  EXPECT_GT(searching.nodes(), 0u);
}

// The file with its hash made right again after a change, so that the check behind the hash is
// the one that must find the fault.
std::vector<std::uint8_t> rehashed(std::vector<std::uint8_t> file) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i + 8 < file.size(); ++i) {
    hash ^= file[i];
    hash *= 0x100000001b3ULL;
  }
  for (std::size_t i = 0; i < 8; ++i)
    file[file.size() - 8 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
  return file;
}

TEST(OpeningBook, ADamagedFileIsTurnedAway) {
  const Position start = board("RCrest");
  const std::vector<std::uint8_t> good = crestBookFile();
  const auto book = crestBook();
  ASSERT_EQ(rehashed(good), good);
  std::vector<Bitboard> keys;
  for (std::size_t i = 0; i < book->size(); ++i) keys.push_back(book->key(i));
  const std::vector<int> ones(keys.size(), 1);
  const std::vector<int> noHints(keys.size(), OpeningBook::kNoHint);
  const Bitboard startKey = Symmetries(start.holes).canonical(start.pegs);

  struct Damage {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  std::vector<Damage> damages;
  damages.push_back({"nothing", {}});
  damages.push_back(
      {"cut short", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}});
  auto changed = [&](std::size_t at, std::uint8_t to) {
    auto file = good;
    file[at] = to;
    return file;
  };
  damages.push_back({"another kind of file", changed(0, 'X')});
  damages.push_back({"a bit flipped", changed(good.size() / 2, good[good.size() / 2] ^ 0x10)});
  damages.push_back({"a count one too many", rehashed(changed(28, good[28] + 1))});
  damages.push_back({"a count one too few", rehashed(changed(28, good[28] - 1))});
  damages.push_back({"more jumps than pegs", rehashed(changed(24, 40))});
  damages.push_back({"the start's pegs outside its holes", rehashed(changed(16, 0xff))});
  auto reversed = keys;
  std::swap(reversed[1], reversed[2]);
  damages.push_back({"positions out of order",
                     OpeningBook::serialise(start, kCrestJumps, reversed, ones, noHints)});
  auto twice = keys;
  twice[2] = twice[1];
  damages.push_back(
      {"a position twice", OpeningBook::serialise(start, kCrestJumps, twice, ones, noHints)});
  auto withoutStart = keys;
  std::erase(withoutStart, startKey);
  damages.push_back({"the start missing",
                     OpeningBook::serialise(start, kCrestJumps, withoutStart, ones, noHints)});
  damages.push_back({"positions deeper than the book says",
                     OpeningBook::serialise(start, kCrestJumps - 1, keys, ones, noHints)});
  auto longer = good;
  longer.insert(longer.end() - 8, 0);
  damages.push_back({"a byte more", rehashed(longer)});
  auto shorter = good;
  shorter.erase(shorter.end() - 9);
  damages.push_back({"a hint less", rehashed(shorter)});
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    const OpeningBook::Read read = OpeningBook::parse(damage.file);
    EXPECT_FALSE(read.book);
    EXPECT_FALSE(read.problem.empty());
  }
}

}  // namespace
}  // namespace pegleap::solver
