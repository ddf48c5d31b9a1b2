// The 24 boards: their keys, hole sets, starting pegs and the jumps open at the start.
#include "catalogue/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game_fixture.hpp"
#include "screens/selection_pages.hpp"

namespace pegleap {
namespace {

// Checks the board table from two sides: its data against a handwritten list, and the game that is
// set up from it. The rows of kExpected stand in catalogue order, because the first test pairs
// them by index, and they also feed the parameterised EveryBoard tests. Jump numbers are worked
// out by jumpsInGrid from the grid text and, for a running board, by ProverkaKonca, so both must
// agree with the same handwritten row. The remaining tests cover the hole sets, the spelling of
// keys and the place of each button on the two pages.
struct Expected {
  const char* key;
  HoleSet holeSet;
  int KolDir;
  int KolFish;
  // Counts each direction of each peg, so one peg can add up to four.
  int jumps;
  // Counts a peg once however many jumps it has: on R_Grid a single peg owns all 4 jumps, giving 4
  // and 1.
  int pegsWithAJump;
};

constexpr auto H33 = HoleSet::Holes33;
constexpr auto H37 = HoleSet::Holes37;

const Expected kExpected[24] = {
    {"R36_37_france", H37, 37, 36, 4, 4},
    {"R32_33_english", H33, 33, 32, 4, 4},
    {"R32_33_english_corner", H33, 33, 32, 2, 2},
    {"R_BigSquare", H37, 37, 24, 14, 9},
    {"R_Arrow", H33, 33, 18, 14, 9},
    {"R33_Blower", H33, 33, 29, 8, 8},
    {"R_Pyramid", H33, 33, 16, 12, 6},
    {"R_Romb33", H33, 33, 24, 12, 8},
    {"R_Arrow2", H33, 33, 17, 8, 6},
    {"R_H1433", H33, 33, 14, 12, 10},
    {"RCrest", H37, 37, 9, 4, 4},
    {"R_SmallSquare", H33, 33, 11, 12, 7},
    {"R_Node", H33, 33, 25, 8, 8},
    {"R_Ganteli", H33, 33, 29, 8, 8},
    {"R_Arrow3", H33, 33, 26, 9, 7},
    {"R_NLO", H33, 33, 25, 13, 12},
    {"R_Dinya", H33, 33, 21, 16, 12},
    {"R_Molot", H33, 33, 22, 7, 7},
    {"R_Granat", H33, 33, 21, 10, 5},
    {"R_Tetris", H33, 33, 19, 6, 6},
    {"R_Grid", H37, 37, 17, 4, 1},
    {"R_Airplane", H33, 33, 24, 16, 16},
    {"R_Android", H33, 33, 21, 8, 8},
    {"R_Arrow4", H33, 33, 18, 4, 4},
};

// Jumps counted straight from the grid, by the jump rule, independently of the game code.
std::pair<int, int> jumpsInGrid(const BoardDefinition& board) {
  // Cells off the 7 by 7 grid read as no hole, so looking two cells ahead needs no bounds check:
  // from column 5, two to the right is column 7 and gives '-'. The grid is indexed by row first.
  auto at = [&](int c, int r) { return c < 0 || r < 0 || c > 6 || r > 6 ? '-' : board.grid[r][c]; };
  // Column and row steps for down, up, right and left; there are no diagonal jumps.
  const int directions[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  int jumps = 0;
  int pegs = 0;
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      if (at(c, r) != 'o') continue;
      int own = 0;
      for (const auto& d : directions) {
        // A jump needs a peg next door and an empty hole behind it. On R32_33_english the peg at
        // (3, 1) going down finds 'o' at (3, 2) and '.' at (3, 3), which adds 1.
        own += at(c + d[0], r + d[1]) == 'o' && at(c + 2 * d[0], r + 2 * d[1]) == '.' ? 1 : 0;
      }
      jumps += own;
      pegs += own > 0 ? 1 : 0;
    }
  }
  return {jumps, pegs};
}

TEST(Catalogue, HoldsTheTwentyFourBoardsInPageOrderWithTheirCountsAndJumps) {
  const auto boards = catalogue();
  // Must stop the test on a mismatch, since the loop indexes the 24 rows of kExpected by the
  // catalogue's size.
  ASSERT_EQ(boards.size(), 24u);
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const Expected& want = kExpected[i];
    const BoardDefinition& board = boards[i];
    SCOPED_TRACE(want.key);
    EXPECT_EQ(board.key, want.key);
    EXPECT_EQ(board.holeSet, want.holeSet);
    EXPECT_EQ(board.KolDir(), want.KolDir);
    EXPECT_EQ(board.KolFish(), want.KolFish);
    EXPECT_EQ(jumpsInGrid(board), std::make_pair(want.jumps, want.pegsWithAJump));
    // Compares addresses, not contents: it holds only while catalogue() gives a view of the same
    // stored boards that findBoard searches. Returning copies would break it.
    EXPECT_EQ(findBoard(want.key), &board);
  }
}

TEST(Catalogue, EveryBoardUsesExactlyTheCellsOfItsHoleSet) {
  for (const BoardDefinition& board : catalogue()) {
    SCOPED_TRACE(std::string(board.key));
    const auto& set = holeSetGrid(board.holeSet);
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 7; ++c) {
        // Compares two yes or no answers, so a cell missing from the set and a cell added to it
        // both fail; whether the cell starts with a peg does not matter.
        EXPECT_EQ(board.grid[r][c] == '-', set[r][c] == '-') << "cell " << c << "," << r;
      }
    }
    // At least one hole must start empty, or no jump could ever be made; R36_37_france sits right
    // at the limit with 36 pegs in 37 holes.
    EXPECT_LE(board.KolFish(), board.KolDir() - 1);
  }
  // The cells that turn the 33-hole cross into the 37-hole board, one near each corner.
  const std::set<std::pair<int, int>> extra = {{1, 1}, {5, 1}, {1, 5}, {5, 5}};
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      // The cross is the union of the three middle columns and the three middle rows: 21 + 21 - 9
      // = 33 cells.
      const bool in33 = (c >= 2 && c <= 4) || (r >= 2 && r <= 4);
      EXPECT_EQ(holeSetGrid(HoleSet::Holes33)[r][c] != '-', in33);
      EXPECT_EQ(holeSetGrid(HoleSet::Holes37)[r][c] != '-', in33 || extra.count({c, r}) == 1);
    }
  }
}

TEST(Catalogue, KeysAreSpelledExactly) {
  EXPECT_NE(findBoard("RCrest"), nullptr);
  // Lookup is sensitive to case and to underscores; RCrest is the one key written without an
  // underscore.
  for (const char* wrong : {"R_Crest", "rcrest", "R32_33_English", "R_nlo", "R33_blower", ""}) {
    EXPECT_EQ(findBoard(wrong), nullptr) << wrong;
  }
}

// Where each board's button stands is fixed: this is the whole placement, page by page.
TEST(Catalogue, EachBoardStandsInItsPlaceOnItsPage) {
  const std::array<PageLayout, 2> expected{{
      {{{"R36_37_france", "R32_33_english", "R32_33_english_corner"},
        {"R_BigSquare", "R_Arrow", "R33_Blower"},
        {"R_Pyramid", "R_Romb33", "R_Arrow2"},
        {"R_H1433", "RCrest", "R_SmallSquare"}}},
      {{{"R_Node", "R_Ganteli", "R_Arrow3"},
        {"R_NLO", "R_Dinya", "R_Molot"},
        {"R_Granat", "R_Tetris", "R_Grid"},
        {"R_Airplane", "R_Android", "R_Arrow4"}}},
  }};
  EXPECT_EQ(pageLayout(0), expected[0]);
  EXPECT_EQ(pageLayout(1), expected[1]);
  // Equal places collapse in the set, so two boards on one spot leave it smaller than the
  // catalogue.
  std::set<std::tuple<int, int, int>> places;
  for (const BoardDefinition& board : catalogue()) {
    places.insert({board.place.page, board.place.row, board.place.column});
    EXPECT_FALSE(board.name.empty()) << board.key;
  }
  EXPECT_EQ(places.size(), catalogue().size()) << "two boards share a place";
}

TEST(Catalogue, ThePagesShowTheBoardsInCatalogueOrder) {
  std::vector<std::string_view> pages;
  for (const PageLayout* page : {&kFirstPage, &kSecondPage}) {
    // Flattens each page row by row, left to right, the first page before the second.
    for (const auto& row : *page) pages.insert(pages.end(), row.begin(), row.end());
  }
  ASSERT_EQ(pages.size(), catalogue().size());
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], catalogue()[i].key);
}

struct EveryBoard : GameFixture, ::testing::WithParamInterface<Expected> {};

TEST_P(EveryBoard, SetsUpItsHolesAndPegsAndOffersItsJumps) {
  const Expected& want = GetParam();
  // Relies on the key being in the catalogue; a null result would be dereferenced here.
  const BoardDefinition& definition = *findBoard(want.key);
  open(want.key);
  EXPECT_EQ(state().KolDir, want.KolDir);
  EXPECT_EQ(state().KolFish, want.KolFish);
  EXPECT_EQ(static_cast<int>(state().mas_dirka.size()), want.KolDir);
  EXPECT_EQ(static_cast<int>(state().Obj_mas_fish.size()), want.KolFish);
  // Holes, pegs and 2 more live objects: 37 + 36 + 2 = 75 for R36_37_france.
  EXPECT_EQ(runtime().liveCount(), want.KolDir + want.KolFish + 2);
  std::string rows;
  // Adds the two leading spaces and the line break that boardRows() puts around every row.
  for (const auto& line : definition.grid) rows += "  " + std::string(line) + "\n";
  EXPECT_EQ(boardRows(), rows);  // every frame 0, a peg on each starting cell
  // Called directly so that no frames have to pass. It leaves in KolHod the number of pegs that
  // can jump, not the number of jumps, so R_Grid gives 1; End stays 0 while that number is above
  // zero.
  board().ProverkaKonca();
  EXPECT_EQ(state().KolHod, want.pegsWithAJump);
  EXPECT_EQ(state().End, 0);
}

// The key doubles as the test's name, so keys have to keep to letters, digits and underscores, as
// GoogleTest requires of names.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBoard, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace pegleap
