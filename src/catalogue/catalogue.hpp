// The game's 24 boards, in the order of the selection pages.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/hole_sets.hpp"
#include "platform/picture.hpp"

namespace pegleap {

struct Cell {
  int column = 0;
  int row = 0;
  friend constexpr bool operator==(Cell, Cell) = default;
};

// Where a board's button stands: the selection page (0 the first, 1 the second), its row from
// the top and its column from the left, each counted from 0.
struct PagePlace {
  int page = 0;
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(PagePlace, PagePlace) = default;
};

// A board: its key, the short name its button shows, its place on the selection pages, and its
// grid as seven lines of seven characters, row 0 first: 'o' a hole with a peg, '.' an empty
// hole, '-' no hole.
struct BoardDefinition {
  std::string_view key;
  std::string_view name;
  PagePlace place;
  HoleSet holeSet;
  std::array<std::string_view, 7> grid;

  std::vector<Cell> holes() const;
  std::vector<Cell> pegs() const;
  int KolDir() const;
  int KolFish() const;
};

// All 24 boards, in the order of the selection pages: the first page before the second, each
// row by row.
std::span<const BoardDefinition> catalogue();

// The board's start as the picture of a screen shows it, on its card.
BoardSketch sketchOf(const BoardDefinition& board);
// The board with exactly this key, or nullptr.
const BoardDefinition* findBoard(std::string_view key);

}  // namespace pegleap
