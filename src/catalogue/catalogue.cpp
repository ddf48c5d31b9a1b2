// The board grids exactly as the game's designer drew them.
#include "catalogue/catalogue.hpp"

namespace pegleap {
namespace {

constexpr std::array<std::string_view, 7> kHoles33 = {
    "--...--", "--...--", ".......", ".......", ".......", "--...--", "--...--",
};

constexpr std::array<std::string_view, 7> kHoles37 = {
    "--...--", "-.....-", ".......", ".......", ".......", "-.....-", "--...--",
};

constexpr auto H33 = HoleSet::Holes33;
constexpr auto H37 = HoleSet::Holes37;

// clang-format off
constexpr std::array<BoardDefinition, 24> kBoards = {{
    {"R36_37_france", H37,
     {"--ooo--", "-ooooo-", "ooo.ooo", "ooooooo", "ooooooo", "-ooooo-", "--ooo--"}},
    {"R32_33_english", H33,
     {"--ooo--", "--ooo--", "ooooooo", "ooo.ooo", "ooooooo", "--ooo--", "--ooo--"}},
    {"R32_33_english_corner", H33,
     {"--ooo--", "--ooo--", "ooooooo", "ooooooo", "ooooooo", "--ooo--", "--.oo--"}},
    {"R_BigSquare", H37,
     {"--...--", "-ooooo-", ".ooooo.", ".ooo.o.", ".ooooo.", "-ooooo-", "--...--"}},
    {"R_Arrow", H33,
     {"--.o.--", "--.o.--", "..ooo..", ".oo.oo.", "ooooooo", "--.o.--", "--.o.--"}},
    {"R33_Blower", H33,
     {"--ooo--", "--.oo--", "ooooo.o", "ooooooo", "o.ooooo", "--oo.--", "--ooo--"}},
    {"R_Pyramid", H33,
     {"--...--", "--.o.--", "..ooo..", ".ooooo.", "ooooooo", "--...--", "--...--"}},
    {"R_Romb33", H33,
     {"--.o.--", "--ooo--", ".ooooo.", "ooo.ooo", ".ooooo.", "--ooo--", "--.o.--"}},
    {"R_Arrow2", H33,
     {"--.o.--", "--ooo--", ".ooooo.", "...o...", "...o...", "--ooo--", "--ooo--"}},
    {"R_H1433", H33,
     {"--...--", "--.o.--", ".ooooo.", "..o.o..", ".ooooo.", "--.o.--", "--...--"}},
    {"RCrest", H37,
     {"--...--", "-..o..-", "...o...", ".ooooo.", "...o...", "-..o..-", "--...--"}},
    {"R_SmallSquare", H33,
     {"--...--", "--...--", ".ooo...", ".oooo..", ".oooo..", "--...--", "--...--"}},
    {"R_Node", H33,
     {"--ooo--", "--ooo--", ".ooooo.", ".o.o.o.", ".ooooo.", "--ooo--", "--ooo--"}},
    {"R_Ganteli", H33,
     {"--ooo--", "--ooo--", "oo.o.oo", "ooooooo", "oo.o.oo", "--ooo--", "--ooo--"}},
    {"R_Arrow3", H33,
     {"--.o.--", "--ooo--", ".ooooo.", "ooooooo", "ooooooo", "--ooo--", "--...--"}},
    {"R_NLO", H33,
     {"--ooo--", "--.o.--", ".oo.oo.", "ooooooo", "ooooooo", "--ooo--", "--...--"}},
    {"R_Dinya", H33,
     {"--.o.--", "--ooo--", ".oo.oo.", ".ooooo.", ".oo.oo.", "--ooo--", "--.o.--"}},
    {"R_Molot", H33,
     {"--...--", "--ooo--", ".o.o.o.", "ooooooo", "ooooooo", "--.o.--", "--.o.--"}},
    {"R_Granat", H33,
     {"--.o.--", "--ooo--", ".ooooo.", "..ooo..", ".ooooo.", "--ooo--", "--.o.--"}},
    {"R_Tetris", H33,
     {"--ooo--", "--ooo--", ".......", "ooooooo", ".......", "--ooo--", "--ooo--"}},
    {"R_Grid", H37,
     {"--.o.--", "-.o.o.-", ".ooo.o.", "o.o.o.o", ".o.o.o.", "-.o.o.-", "--.o.--"}},
    {"R_Airplane", H33,
     {"--.o.--", "--o.o--", "ooooooo", "oo.o.oo", ".oo.oo.", "--ooo--", "--o.o--"}},
    {"R_Android", H33,
     {"--o.o--", "--ooo--", ".o.o.o.", ".ooooo.", ".o.o.o.", "--ooo--", "--o.o--"}},
    {"R_Arrow4", H33,
     {"--.o.--", "--o.o--", ".o...o.", "ooooooo", "..o.o..", "--o.o--", "--o.o--"}},
}};
// clang-format on

std::vector<Cell> cellsWhere(const std::array<std::string_view, 7>& grid, bool pegsOnly) {
  std::vector<Cell> cells;
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) {
      const char mark = grid[row][column];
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

int BoardDefinition::KolDir() const {
  return static_cast<int>(holes().size());
}

int BoardDefinition::KolFish() const {
  return static_cast<int>(pegs().size());
}

const std::array<std::string_view, 7>& holeSetGrid(HoleSet set) {
  return set == HoleSet::Holes37 ? kHoles37 : kHoles33;
}

std::span<const BoardDefinition> catalogue() {
  return kBoards;
}

const BoardDefinition* findBoard(std::string_view key) {
  for (const BoardDefinition& board : kBoards) {
    if (board.key == key) return &board;
  }
  return nullptr;
}

}  // namespace pegleap
