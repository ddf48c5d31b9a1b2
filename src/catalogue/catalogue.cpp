// The board grids exactly as the game's designer drew them.
#include "catalogue/catalogue.hpp"

namespace pegleap {
namespace {

// Holds the boards as a compile-time table of text grids and works out the rest from it on
// request. One scan of a grid yields the cell lists, and the two counts are the lengths of those
// lists, so an edited grid changes cells, counts and sketch together. Callers reach the table
// through a span or a lookup by key, and both refer to the table itself, not to copies. The table
// is constant, so the calls need no particular order.
constexpr auto H33 = HoleSet::Holes33;
// A board's hole set has to agree with the dashes in its grid, since sketchOf passes on both. Rows
// 1 and 5 have two dashes at each end for H33 and one for H37: 3+3+7+7+7+3+3 is 33, 3+5+7+7+7+5+3
// is 37.
constexpr auto H37 = HoleSet::Holes37;

// clang-format off
constexpr std::array<BoardDefinition, 24> kBoards = {{
    {"R36_37_france", "French", {0, 0, 0}, H37,
     {"--ooo--", "-ooooo-", "ooo.ooo", "ooooooo", "ooooooo", "-ooooo-", "--ooo--"}},
    {"R32_33_english", "English", {0, 0, 1}, H33,
     {"--ooo--", "--ooo--", "ooooooo", "ooo.ooo", "ooooooo", "--ooo--", "--ooo--"}},
    {"R32_33_english_corner", "Corner", {0, 0, 2}, H33,
     {"--ooo--", "--ooo--", "ooooooo", "ooooooo", "ooooooo", "--ooo--", "--.oo--"}},
    {"R_BigSquare", "Big square", {0, 1, 0}, H37,
     {"--...--", "-ooooo-", ".ooooo.", ".ooo.o.", ".ooooo.", "-ooooo-", "--...--"}},
    {"R_Arrow", "Arrow", {0, 1, 1}, H33,
     {"--.o.--", "--.o.--", "..ooo..", ".oo.oo.", "ooooooo", "--.o.--", "--.o.--"}},
    {"R33_Blower", "Blower", {0, 1, 2}, H33,
     {"--ooo--", "--.oo--", "ooooo.o", "ooooooo", "o.ooooo", "--oo.--", "--ooo--"}},
    {"R_Pyramid", "Pyramid", {0, 2, 0}, H33,
     {"--...--", "--.o.--", "..ooo..", ".ooooo.", "ooooooo", "--...--", "--...--"}},
    {"R_Romb33", "Diamond", {0, 2, 1}, H33,
     {"--.o.--", "--ooo--", ".ooooo.", "ooo.ooo", ".ooooo.", "--ooo--", "--.o.--"}},
    {"R_Arrow2", "Arrow II", {0, 2, 2}, H33,
     {"--.o.--", "--ooo--", ".ooooo.", "...o...", "...o...", "--ooo--", "--ooo--"}},
    {"R_H1433", "Letter H", {0, 3, 0}, H33,
     {"--...--", "--.o.--", ".ooooo.", "..o.o..", ".ooooo.", "--.o.--", "--...--"}},
    {"RCrest", "Cross", {0, 3, 1}, H37,
     {"--...--", "-..o..-", "...o...", ".ooooo.", "...o...", "-..o..-", "--...--"}},
    {"R_SmallSquare", "Small square", {0, 3, 2}, H33,
     {"--...--", "--...--", ".ooo...", ".oooo..", ".oooo..", "--...--", "--...--"}},
    {"R_Node", "Knot", {1, 0, 0}, H33,
     {"--ooo--", "--ooo--", ".ooooo.", ".o.o.o.", ".ooooo.", "--ooo--", "--ooo--"}},
    {"R_Ganteli", "Dumbbell", {1, 0, 1}, H33,
     {"--ooo--", "--ooo--", "oo.o.oo", "ooooooo", "oo.o.oo", "--ooo--", "--ooo--"}},
    {"R_Arrow3", "Arrow III", {1, 0, 2}, H33,
     {"--.o.--", "--ooo--", ".ooooo.", "ooooooo", "ooooooo", "--ooo--", "--...--"}},
    {"R_NLO", "UFO", {1, 1, 0}, H33,
     {"--ooo--", "--.o.--", ".oo.oo.", "ooooooo", "ooooooo", "--ooo--", "--...--"}},
    {"R_Dinya", "Melon", {1, 1, 1}, H33,
     {"--.o.--", "--ooo--", ".oo.oo.", ".ooooo.", ".oo.oo.", "--ooo--", "--.o.--"}},
    {"R_Molot", "Hammer", {1, 1, 2}, H33,
     {"--...--", "--ooo--", ".o.o.o.", "ooooooo", "ooooooo", "--.o.--", "--.o.--"}},
    {"R_Granat", "Grenade", {1, 2, 0}, H33,
     {"--.o.--", "--ooo--", ".ooooo.", "..ooo..", ".ooooo.", "--ooo--", "--.o.--"}},
    {"R_Tetris", "Tetris", {1, 2, 1}, H33,
     {"--ooo--", "--ooo--", ".......", "ooooooo", ".......", "--ooo--", "--ooo--"}},
    {"R_Grid", "Grid", {1, 2, 2}, H37,
     {"--.o.--", "-.o.o.-", ".ooo.o.", "o.o.o.o", ".o.o.o.", "-.o.o.-", "--.o.--"}},
    {"R_Airplane", "Airplane", {1, 3, 0}, H33,
     {"--.o.--", "--o.o--", "ooooooo", "oo.o.oo", ".oo.oo.", "--ooo--", "--o.o--"}},
    {"R_Android", "Robot", {1, 3, 1}, H33,
     {"--o.o--", "--ooo--", ".o.o.o.", ".ooooo.", ".o.o.o.", "--ooo--", "--o.o--"}},
    {"R_Arrow4", "Arrow IV", {1, 3, 2}, H33,
     {"--.o.--", "--o.o--", ".o...o.", "ooooooo", "..o.o..", "--o.o--", "--o.o--"}},
}};
// clang-format on

std::vector<Cell> cellsWhere(const std::array<std::string_view, 7>& grid, bool pegsOnly) {
  std::vector<Cell> cells;
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) {
      const char mark = grid[row][column];
      // A peg counts as a hole too, so the pegs are always a subset of the holes, in the same
      // row-by-row order. A dash matches neither test and is skipped.
      if (mark == 'o' || (!pegsOnly && mark == '.')) cells.push_back({column, row});
    }
  }
  return cells;
}

}  // namespace

std::vector<Cell> BoardDefinition::holes() const {
  return cellsWhere(grid, false);
}

std::vector<Cell> BoardDefinition::pegs() const {
  return cellsWhere(grid, true);
}

// Scans the grid and builds the list anew on each call. The "French" grid gives 37 here and 36 in
// KolFish, because its row 3, "ooo.ooo", has one empty hole.
int BoardDefinition::KolDir() const {
  return static_cast<int>(holes().size());
}

int BoardDefinition::KolFish() const {
  return static_cast<int>(pegs().size());
}

std::span<const BoardDefinition> catalogue() {
  return kBoards;
}

// Carries over only the hole set and the rows; key, name and place have to come from the
// definition itself.
BoardSketch sketchOf(const BoardDefinition& board) {
  BoardSketch sketch;
  sketch.holeSet = board.holeSet;
  for (std::size_t row = 0; row < board.grid.size(); ++row) {
    sketch.rows.at(row) = board.grid.at(row);
  }
  return sketch;
}

// Compares keys, not button names: "RCrest" finds a board, "Cross" gives nullptr. The pointer
// leads into the static table, so it stays valid and must not be freed.
const BoardDefinition* findBoard(std::string_view key) {
  for (const BoardDefinition& board : kBoards) {
    if (board.key == key) return &board;
  }
  return nullptr;
}

}  // namespace pegleap
