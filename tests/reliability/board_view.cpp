// Reading a board's objects into a plain copy, and the jump rule on that copy.
#include "board_view.hpp"

#include "board/board.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "catalogue/catalogue.hpp"

namespace pegleap::reliability {

int BoardView::livePegs() const {
  int count = 0;
  for (const PegView& peg : pegs) count += peg.live ? 1 : 0;
  return count;
}

// Needs the exact point, unlike boxHolds, as pegs and holes stand on shared grid points. Pegs that
// are not live don't count as standing there.
bool BoardView::livePegAt(Point point) const {
  for (const PegView& peg : pegs) {
    if (peg.live && peg.position == point) return true;
  }
  return false;
}

bool BoardView::holeAt(Point point) const {
  for (const HoleView& hole : holes) {
    if (hole.position == point) return true;
  }
  return false;
}

// Tries each step once for the middle and twice for the landing: from (200, 200) the step {72, 0}
// gives (272, 200) and (344, 200). Whether a live peg stands at from is left to the caller.
std::vector<Point> BoardView::landings(Point from) const {
  std::vector<Point> found;
  for (const Point step : kJumpSteps) {
    const Point middle{from.x + step.x, from.y + step.y};
    const Point landing{from.x + 2 * step.x, from.y + 2 * step.y};
    if (livePegAt(middle) && holeAt(landing) && !livePegAt(landing)) found.push_back(landing);
  }
  return found;
}

// Counts pegs, not jumps, so a peg with three landings adds 1. Zero means no move is left.
int BoardView::pegsWithJump() const {
  int count = 0;
  for (const PegView& peg : pegs) {
    if (peg.live && !landings(peg.position).empty()) ++count;
  }
  return count;
}

const PegView* BoardView::peg(ObjectId id) const {
  for (const PegView& peg : pegs) {
    if (peg.id == id) return &peg;
  }
  return nullptr;
}

std::optional<BoardView> viewBoard(GameUnderTest& game) {
  Runtime& runtime = game.runtime();
  // Has to return before the arrays are read, since their pointers are good just while a board
  // screen lives.
  if (runtime.ended() || findBoard(runtime.screenName()) == nullptr) return std::nullopt;
  const PlayState& state = game.game().board().state();
  BoardView view;
  view.key = runtime.screenName();
  for (const checker* peg : state.Obj_mas_fish) {
    // The values fill PegView by position, so their order must follow its fields; several are
    // plain ints and a swap would still compile.
    view.pegs.push_back({peg->id(), peg->position(), peg->previous, peg->live(), peg->Active,
                         peg->select, peg->Del, peg->frame()});
  }
  for (const dirka* hole : state.mas_dirka) {
    view.holes.push_back({hole->id(), hole->position(), hole->live(), hole->dir_select,
                          hole->frame(), hole->timerRunning()});
  }
  view.ID = state.ID;
  view.XX = state.XX;
  view.YY = state.YY;
  view.hod = state.hod;
  view.Konec = state.Konec;
  view.End = state.End;
  view.KolHod = state.KolHod;
  view.KolFish = state.KolFish;
  view.KolDir = state.KolDir;
  return view;
}

bool boxHolds(Point centre, Point point) {
  // A centre at x 100 takes 68 to 131. The next one, 72 px on at 172, starts at 140, so the boxes
  // leave a gap of 8 px.
  return point.x >= centre.x - 32 && point.x < centre.x + 32 && point.y >= centre.y - 32 &&
         point.y < centre.y + 32;
}

}  // namespace pegleap::reliability
