// A copy of a board in play, taken between two deliveries, and the jump rule worked out on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_under_test.hpp"

namespace pegleap::reliability {

struct PegView {
  ObjectId id = 0;
  Point position;
  Point previous;
  bool live = false;
  int Active = 0;
  int select = 0;
  int Del = 0;
  int frame = 0;
};

struct HoleView {
  ObjectId id = 0;
  Point position;
  bool live = false;
  int dir_select = 0;
  int frame = 0;
  bool timer = false;
};

struct BoardView {
  std::string key;
  std::vector<PegView> pegs;    // in the order of Obj_mas_fish
  std::vector<HoleView> holes;  // in the order of mas_dirka
  ObjectId ID = 0;
  int XX = 0;
  int YY = 0;
  int hod = 0;
  int Konec = 0;
  int End = 0;
  int KolHod = 0;
  int KolFish = 0;
  int KolDir = 0;

  int livePegs() const;
  bool livePegAt(Point point) const;
  bool holeAt(Point point) const;
  // The landing points of the jumps a live peg standing at `from` could make now.
  std::vector<Point> landings(Point from) const;
  // The live pegs that have at least one jump, as the end check counts them.
  int pegsWithJump() const;
  const PegView* peg(ObjectId id) const;
};

// The board of the live screen, or nothing when the live screen is not a board. The play state's
// arrays are only read while their board screen lives: once it is left they point at nothing.
std::optional<BoardView> viewBoard(GameUnderTest& game);

// Holes and pegs have a 64 x 64 hit box centred on their point, closed on the near side and open
// on the far one, so that a press within 32 px counts and no point lies over two holes.
bool boxHolds(Point centre, Point point);

// The four directions of a jump.
inline constexpr Point kJumpSteps[4] = {{0, 72}, {0, -72}, {72, 0}, {-72, 0}};

}  // namespace pegleap::reliability
