// Positions from rows, the jumps they allow, and the symmetries of hole sets.
#include "solver/position.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/catalogue.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

using Rows = std::array<std::string_view, kSide>;

// Joins the seven rows, one to a line, for comparisons and failure messages. Each row goes through
// its bare data pointer, so it must end in a zero character.
std::string text(const Position& position) {
  std::string out;
  for (const auto& row : position.rows()) out += std::string(row.data()) + "\n";
  return out;
}

TEST(Position, ReadsTheCatalogueGridsAndWritesThemBack) {
  for (const BoardDefinition& board : catalogue()) {
    const auto position = Position::fromRows(board.grid);
    // Stops the test here on a refused grid, because the lines below dereference the result.
    ASSERT_TRUE(position) << board.key;
    EXPECT_EQ(position->pegCount(), board.KolFish()) << board.key;
    std::string expected;
    for (std::string_view row : board.grid) expected += std::string(row) + "\n";
    EXPECT_EQ(text(*position), expected) << board.key;
  }
}

TEST(Position, RefusesRowsOfTheWrongLengthOrWithStrayMarks) {
  // Only the second row is wrong, with six characters, so nothing but its length can cause the
  // refusal.
  const Rows shortRow = {"--ooo--", "--ooo-",  "ooooooo", "ooo.ooo",
                         "ooooooo", "--ooo--", "--ooo--"};
  // Every row has seven characters; the one fault is the mark in the middle of the fourth.
  const Rows strayMark = {"--ooo--", "--ooo--", "ooooooo", "ooo*ooo",
                          "ooooooo", "--ooo--", "--ooo--"};
  EXPECT_FALSE(Position::fromRows(shortRow));
  EXPECT_FALSE(Position::fromRows(strayMark));
}

// The jumps listed are exactly the legal ones, each playing as the rule says, on every board
// and on a board edge where a bit shift would wrap into the next row.
TEST(Position, ListsExactlyTheLegalJumps) {
  std::vector<Position> positions;
  for (const BoardDefinition& board : catalogue())
    positions.push_back(*Position::fromRows(board.grid));
  // All 49 cells are holes here, so no missing cell hides a wrap. For example, (6,3) and (0,4)
  // hold pegs on bits 27 and 28 and (1,4) is empty on bit 29: a shift without an edge mask would
  // see a jump east.
  positions.push_back(*Position::fromRows(
      {"ooooooo", ".oooooo", "oo.....", "......o", "o.....o", "oo...oo", "o.o.o.o"}));
  for (const Position& position : positions) {
    const std::vector<Jump> listed = position.jumps();
    int legal = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          // Built without a bounds check, so isLegal is also asked about cells off the grid, with
          // coordinates from -2 to 8, and must agree with the list there too.
          const Jump jump{{column, row}, {column + dc, row + dr}, {column + 2 * dc, row + 2 * dr}};
          const bool listedHere = std::find(listed.begin(), listed.end(), jump) != listed.end();
          EXPECT_EQ(position.isLegal(jump), listedHere) << text(position) << column << "," << row;
          legal += position.isLegal(jump) ? 1 : 0;
        }
      }
    }
    // The loop only looks up jumps it builds itself; equal totals also rule out a listed jump that
    // is repeated or has cells out of line.
    EXPECT_EQ(legal, static_cast<int>(listed.size()));
    EXPECT_EQ(position.hasJump(), !listed.empty());
    for (const Jump& jump : listed) {
      const Position next = position.after(jump);
      // Two pegs go and one arrives, so each jump lowers the count by exactly one.
      EXPECT_EQ(next.pegCount(), position.pegCount() - 1);
      EXPECT_TRUE(next.hasPeg(jump.to) && !next.hasPeg(jump.from) && !next.hasPeg(jump.over));
    }
  }
}

TEST(Position, JumpsAcrossTheRowEndAreNotJumps) {
  // Bits 5, 6 and 7 follow each other, but cells (5,0), (6,0) and (0,1) are not in a line:
  // neither the jump east from (5,0) nor the one west from (0,1) exists.
  for (const auto& rows :
       {std::array<std::string_view, kSide>{"-----oo", ".......", "-------", "-------", "-------",
                                            "-------", "-------"},
        std::array<std::string_view, kSide>{"-----.o", "o......", "-------", "-------", "-------",
                                            "-------", "-------"}}) {
    // The first grid has pegs on bits 5 and 6 before an empty bit 7, the second has pegs on bits 7
    // and 6 before an empty bit 5, so each shift direction is tried. No two pegs are neighbours in
    // a column, so any jump found is a wrapped one.
    const Position position = *Position::fromRows(rows);
    EXPECT_TRUE(position.jumps().empty()) << text(position);
    EXPECT_FALSE(position.hasJump()) << text(position);
  }
}

// The grids mark holes only, without pegs; the expected number counts the identity, so it is at
// least 1.
struct SymmetryCase {
  const char* name;
  Rows holes;
  int symmetries;
};

// The bar loses its quarter turns, the diagonal keeps one mirror besides the identity, and the
// pinwheel keeps its four rotations but no mirror. Bar and pinwheel both give 4, from different
// symmetries.
const SymmetryCase kSymmetryCases[] = {
    {"33 holes", {"--...--", "--...--", ".......", ".......", ".......", "--...--", "--...--"}, 8},
    {"37 holes", {"--...--", "-.....-", ".......", ".......", ".......", "-.....-", "--...--"}, 8},
    {"wide bar", {"-------", "-------", ".......", ".......", ".......", "-------", "-------"}, 4},
    {"diagonal", {".------", "..-----", "...----", "....---", ".....--", "......-", "......."}, 2},
    {"pinwheel", {"--.----", "--...--", "-......", "-..-..-", "......-", "--...--", "----.--"}, 4},
    {"lopsided", {"...----", "...----", ".......", ".......", ".......", "-------", "-------"}, 1},
};

TEST(Symmetries, KeepExactlyThoseThatMapTheHolesOntoThemselves) {
  for (const SymmetryCase& c : kSymmetryCases) {
    const Bitboard holes = Position::fromRows(c.holes)->holes;
    const Symmetries symmetries(holes);
    EXPECT_EQ(symmetries.count(), c.symmetries) << c.name;
    // The right count alone could come from the wrong symmetries, so each one kept is applied to
    // the holes. allowed(i) gives the number that map expects.
    for (int i = 0; i < symmetries.count(); ++i) {
      EXPECT_EQ(symmetries.map(symmetries.allowed(i), holes), holes) << c.name;
    }
  }
}

TEST(Symmetries, MapBitboardsAsTheyMapCellsAndGiveOneRepresentative) {
  // This must be a hole set with all eight symmetries: the loop below uses every number directly,
  // and images share a representative only under symmetries the hole set keeps.
  const Bitboard holes = Position::fromRows(kSymmetryCases[0].holes)->holes;
  const Symmetries symmetries(holes);
  // The four cells lie at different distances from the centre, and (2,0) is on no mirror axis, so
  // the eight images all differ and a mixed-up symmetry shows. The loop below repeats these cells
  // and must change with them.
  const Bitboard pegs = cellBit(2, 0) | cellBit(3, 1) | cellBit(6, 3) | cellBit(4, 5);
  for (int s = 0; s < kSymmetries; ++s) {
    Bitboard expected = 0;
    for (const Square cell : {Square{2, 0}, Square{3, 1}, Square{6, 3}, Square{4, 5}}) {
      const Square image = mapSquare(s, cell);
      expected |= cellBit(image.column, image.row);
    }
    EXPECT_EQ(symmetries.map(s, pegs), expected) << s;
    EXPECT_EQ(symmetries.canonical(expected), symmetries.canonical(pegs)) << s;
  }
}

}  // namespace
}  // namespace pegleap::solver
