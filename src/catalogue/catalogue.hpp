// The game's 24 boards, in the order of the selection pages.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace pegleap {

struct Cell {
  int column = 0;
  int row = 0;
  friend constexpr bool operator==(Cell, Cell) = default;
};

enum class HoleSet { Holes33, Holes37 };

// A board as seven lines of seven characters, row 0 first: 'o' a hole with a peg, '.' an empty
// hole, '-' no hole.
struct BoardDefinition {
  std::string_view key;
  HoleSet holeSet;
  std::array<std::string_view, 7> grid;

  std::vector<Cell> holes() const;
  std::vector<Cell> pegs() const;
  int KolDir() const;
  int KolFish() const;
};

// The two hole sets as grids of their own.
const std::array<std::string_view, 7>& holeSetGrid(HoleSet set);

std::span<const BoardDefinition> catalogue();
// The board with exactly this key, or nullptr.
const BoardDefinition* findBoard(std::string_view key);

}  // namespace pegleap
