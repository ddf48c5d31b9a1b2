// Board play rules as checks over two copies of a board. The expected targets and marks are
// worked out here from the live pegs alone, never read back from the game's own flags.
#include "board_checks.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/layout.hpp"

namespace pegleap::reliability {
namespace {

// Leaves the enclosing check with the message as soon as a condition fails, so later lines can
// rely on the earlier ones. The message expression is evaluated just on failure, and the do-while
// makes the macro a single statement that fits after an if.
#define REQUIRE(condition, what)   \
  do {                             \
    if (!(condition)) return what; \
  } while (false)

std::string at(Point point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

std::string pegText(const PegView& peg) {
  return "peg " + std::to_string(peg.id) + " at " + at(peg.position) +
         (peg.live ? " live" : " deactivated") + " Active=" + std::to_string(peg.Active) +
         " select=" + std::to_string(peg.select) + " Del=" + std::to_string(peg.Del) +
         " frame=" + std::to_string(peg.frame);
}

std::string holeText(const HoleView& hole) {
  return "hole at " + at(hole.position) + " dir_select=" + std::to_string(hole.dir_select) +
         " frame=" + std::to_string(hole.frame);
}

bool flag(int value) {
  return value == 0 || value == 1;
}

using PointSet = std::set<std::pair<int, int>>;

// Turns board cells into the pixel points where objects stand. As a set the result ignores order,
// so it can be compared with positions gathered from the game's arrays in whatever order those
// hold them.
PointSet points(const std::vector<Cell>& cells) {
  PointSet set;
  for (const Cell cell : cells) {
    const Point point = layout::cellPoint(cell.column, cell.row);
    set.insert({point.x, point.y});
  }
  return set;
}

bool holds(const PointSet& set, Point point) {
  return set.count({point.x, point.y}) != 0;
}

// For a jump the two points lie 144 px apart on one axis, so the halving is exact: (100, 200) and
// (244, 200) give (172, 200).
Point midpoint(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The live peg under the pointer, if any; no point lies over two of them.
const PegView* livePegUnder(const BoardView& board, Point point) {
  for (const PegView& peg : board.pegs) {
    if (peg.live && boxHolds(peg.position, point)) return &peg;
  }
  return nullptr;
}

// Gives an index into holes rather than a pointer, so that the same hole can be looked up in
// another copy of the board. -1 means the point lies over no hole.
int holeUnder(const BoardView& board, Point point) {
  for (std::size_t i = 0; i < board.holes.size(); ++i) {
    if (boxHolds(board.holes[i].position, point)) return static_cast<int>(i);
  }
  return -1;
}

// Only an undo brings a jumped-over peg back; the rules never do.
std::string sameObjects(const BoardView& before, const BoardView& after, bool undo = false) {
  // Sizes come first because the loops below, and those of the checks that call this one, walk
  // both copies with a single index.
  REQUIRE(before.pegs.size() == after.pegs.size() && before.holes.size() == after.holes.size(),
          "the hole or peg arrays changed size during a game");
  REQUIRE(before.KolFish == after.KolFish && before.KolDir == after.KolDir,
          "KolFish or KolDir changed during a game: " + std::to_string(before.KolFish) + " -> " +
              std::to_string(after.KolFish));
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    const PegView& was = before.pegs[i];
    const PegView& is = after.pegs[i];
    REQUIRE(was.id == is.id, "an entry of Obj_mas_fish was replaced");
    REQUIRE(undo || !(is.live && !was.live), "a deactivated peg came back: " + pegText(is));
    REQUIRE(undo || !(is.Active == 1 && was.Active == 0), "a jumped-over peg got Active 1 back");
  }
  // Holes are held to the same identity and the same point, which lets callers take a landing
  // point from the earlier copy.
  for (std::size_t i = 0; i < before.holes.size(); ++i) {
    REQUIRE(before.holes[i].id == after.holes[i].id &&
                before.holes[i].position == after.holes[i].position,
            "a hole was replaced or moved");
  }
  // Konec may go from 0 to 1 or stay as it is. A set-up that resets it must not lie between the
  // two copies, or this rule fails.
  REQUIRE(!(before.Konec == 1 && after.Konec == 0), "Konec fell back to 0 without a set-up");
  return "";
}

}  // namespace

// Judges one copy by itself, with no earlier state to compare. It first ties the counts and flags
// together, then each hole and peg, and last recomputes the targets and removal marks from the
// live pegs.
std::string checkBoardState(const BoardView& board, const BoardDefinition& definition) {
  REQUIRE(board.KolFish == definition.KolFish() && board.KolDir == definition.KolDir(),
          "KolFish/KolDir " + std::to_string(board.KolFish) + "/" + std::to_string(board.KolDir) +
              " differ from the board's " + std::to_string(definition.KolFish()) + "/" +
              std::to_string(definition.KolDir()));
  REQUIRE(static_cast<int>(board.pegs.size()) == board.KolFish &&
              static_cast<int>(board.holes.size()) == board.KolDir,
          "the arrays do not hold KolFish pegs and KolDir holes");
  REQUIRE(flag(board.hod) && flag(board.Konec) && flag(board.End), "a play-state flag is not 0/1");
  // ID and hod tell the same thing in two ways: a selected peg means a nonzero ID and hod 1, and
  // no selection means ID 0 and hod not 1.
  REQUIRE((board.ID != 0) == (board.hod == 1), "ID is " + std::string(board.ID != 0 ? "set" : "0") +
                                                   " but hod is " + std::to_string(board.hod));

  const PointSet holeCells = points(definition.holes());
  for (const HoleView& hole : board.holes) {
    REQUIRE(hole.live, "a hole was deactivated: " + holeText(hole));
    REQUIRE(holds(holeCells, hole.position), "a hole stands off the board: " + holeText(hole));
    REQUIRE(flag(hole.dir_select), "dir_select is not 0/1: " + holeText(hole));
    REQUIRE(hole.frame == hole.dir_select,
            "a hole's frame does not follow dir_select: " + holeText(hole));
  }

  int selected = 0;
  int jumpedOver = 0;
  PointSet occupied;
  for (const PegView& peg : board.pegs) {
    REQUIRE(flag(peg.select) && flag(peg.Del) && flag(peg.Active),
            "a peg flag is not 0/1: " + pegText(peg));
    // Selection wins over the removal mark: select 1 expects frame 1, otherwise Del 1 expects
    // frame 2, and an unmarked peg expects frame 0.
    const int expectedFrame = peg.select == 1 ? 1 : peg.Del == 1 ? 2 : 0;
    REQUIRE(peg.frame == expectedFrame, "a peg's frame does not follow its marks: " + pegText(peg));
    REQUIRE(!(peg.select == 1 && peg.Del == 1), "the selected peg is marked for removal");
    // Between handlers the two positions must agree, so a handler that moves a peg has to leave
    // previous at the new point as well.
    REQUIRE(peg.previous == peg.position,
            "a peg's position before the move differs between handlers: " + pegText(peg));
    REQUIRE(holds(holeCells, peg.position), "a peg stands off the holes: " + pegText(peg));
    if (peg.select == 1) {
      ++selected;
      // This pins a selected peg to ID, and the count after the loop demands exactly one when ID
      // is set. Together they rule out a second selected peg and an ID without its mark.
      REQUIRE(peg.id == board.ID, "a peg other than ID's has select 1: " + pegText(peg));
      REQUIRE(
          board.XX == peg.position.x && board.YY == peg.position.y,
          "XX, YY " + at({board.XX, board.YY}) + " are not the selected peg's " + at(peg.position));
      // The end of the game takes pegs off while a selection may still stand, so a selected peg
      // has to be live just while Konec is 0.
      REQUIRE(board.Konec == 1 || peg.live, "the selected peg is not live during the game");
    }
    if (peg.Active == 0) ++jumpedOver;
    // During play a peg is off the board because it was jumped over, so live and Active agree.
    // After the end no peg is live whatever its Active says, and Active is no longer compared with
    // it.
    if (board.Konec == 0) {
      REQUIRE(peg.live == (peg.Active == 1),
              "during a game a peg is live exactly when Active is 1: " + pegText(peg));
    } else {
      REQUIRE(!peg.live, "a peg is still live after the end of the game: " + pegText(peg));
    }
    if (peg.live) {
      // insert reports false when the point is already taken. Pegs that are not live are left out,
      // since a jumped-over peg keeps its point and a live one may later land there.
      REQUIRE(occupied.insert({peg.position.x, peg.position.y}).second,
              "two live pegs stand on " + at(peg.position));
    }
  }
  if (board.ID != 0) {
    REQUIRE(selected == 1, "ID is set but " + std::to_string(selected) + " pegs have select 1");
  } else {
    REQUIRE(selected == 0, "ID is 0 but a peg has select 1");
  }
  if (board.Konec == 0) {
    // Pegs are never dropped from the array, so the two counts add up to the starting number: with
    // KolFish 14 and 3 jumped over, 11 must be live.
    REQUIRE(board.livePegs() + jumpedOver == board.KolFish,
            "live pegs " + std::to_string(board.livePegs()) + " + jumped over " +
                std::to_string(jumpedOver) + " != KolFish " + std::to_string(board.KolFish));
  }

  // The targets and the pegs to be removed, worked out afresh from where the live pegs stand.
  std::vector<Point> targets;
  // chosen is null both when ID is 0 and when ID matches no peg. The else branch tells these apart
  // by requiring ID 0 first.
  if (const PegView* chosen = board.ID != 0 ? board.peg(board.ID) : nullptr) {
    // After the end of the game no peg is live, so landings finds no middle peg and gives an empty
    // list. A selection that is still set must then have no targets and no removal marks.
    targets = board.landings(chosen->position);
    for (const HoleView& hole : board.holes) {
      const bool target = std::find(targets.begin(), targets.end(), hole.position) != targets.end();
      REQUIRE(hole.dir_select == (target ? 1 : 0),
              (target ? "a target is not marked: " : "a hole is marked but is no target: ") +
                  holeText(hole) + " for the selected " + pegText(*chosen));
    }
    // A peg must be marked when it lies halfway to one of the targets. With the chosen peg at
    // (200, 200) and a target at (344, 200), that is the peg at (272, 200). Jumped-over pegs share
    // this test by position, whether live or not.
    for (const PegView& peg : board.pegs) {
      bool middle = false;
      for (const Point target : targets)
        middle = middle || midpoint(chosen->position, target) == peg.position;
      REQUIRE(peg.Del == (middle ? 1 : 0),
              (middle ? "a peg to be jumped over is not marked: "
                      : "a peg is marked for removal but no jump removes it: ") +
                  pegText(peg));
    }
  } else {
    REQUIRE(board.ID == 0, "ID names no peg of the board");
    for (const HoleView& hole : board.holes) {
      REQUIRE(hole.dir_select == 0,
              "nothing is selected but a hole is a target: " + holeText(hole));
    }
    for (const PegView& peg : board.pegs) {
      REQUIRE(peg.Del == 0, "nothing is selected but a peg is marked: " + pegText(peg));
    }
  }
  return "";
}

// Compares the new board with its definition by position, then the screen's object list with the
// board's arrays by identity. The first part catches wrong places, the second objects missing from
// the arrays or left outside them.
std::string checkFreshBoard(const BoardView& board, const BoardDefinition& definition,
                            Runtime& runtime) {
  REQUIRE(board.ID == 0 && board.hod == 0 && board.XX == 0 && board.YY == 0 && board.Konec == 0,
          "the set-up left the play state unreset");
  const PointSet pegCells = points(definition.pegs());
  const PointSet holeCells = points(definition.holes());
  PointSet pegPoints;
  PointSet holePoints;
  for (const PegView& peg : board.pegs) {
    REQUIRE(peg.live && peg.Active == 1 && peg.select == 0 && peg.Del == 0 && peg.frame == 0,
            "a peg is not fresh after the set-up: " + pegText(peg));
    pegPoints.insert({peg.position.x, peg.position.y});
  }
  for (const HoleView& hole : board.holes) {
    REQUIRE(hole.frame == 0 && hole.dir_select == 0 && !hole.timer,
            "a hole is not fresh after the set-up: " + holeText(hole));
    holePoints.insert({hole.position.x, hole.position.y});
  }
  REQUIRE(pegPoints == pegCells, "the pegs do not stand on the board's starting cells");
  REQUIRE(holePoints == holeCells, "the holes are not the board's holes");

  // The screen holds the back-key handler, the restart button, the holes, then the pegs: each
  // board object once in the arrays, and nothing left over from the screen before.
  const auto& objects = runtime.objects();
  // The 2 stands for the controler and the restart button, so 33 holes and 32 pegs make 67
  // objects. Requiring the live count to match as well shows that no dead object is still listed.
  // This must precede the lookups of objects[0] and objects[1].
  REQUIRE(static_cast<int>(objects.size()) == board.KolDir + board.KolFish + 2 &&
              runtime.liveCount() == board.KolDir + board.KolFish + 2,
          "a fresh board screen holds " + std::to_string(objects.size()) + " objects, " +
              std::to_string(runtime.liveCount()) + " live");
  REQUIRE(objects[0]->kind() == "controler" && objects[1]->kind() == "RefreshRoomButton",
          "a board screen does not begin with its controler and restart button");
  std::set<ObjectId> ids;
  std::set<ObjectId> holeIds;
  std::set<ObjectId> pegIds;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& object = *objects[i];
    // insert reports false for an identity already seen, so this catches two objects with one id.
    // 0 is refused because ID uses it for no selection.
    REQUIRE(object.id() != 0 && ids.insert(object.id()).second, "an identity is 0 or shared");
    // Creation order decides what each index must be. With KolDir 33, indices 2 to 34 must be
    // holes and those from 35 on must be pegs.
    const bool hole = i >= 2 && i < 2 + static_cast<std::size_t>(board.KolDir);
    if (i >= 2) {
      REQUIRE(object.kind() == (hole ? "dirka" : "checker"),
              "the holes are not all created before the first peg");
      (hole ? holeIds : pegIds).insert(object.id());
    }
  }
  // Sets drop the order, so the arrays may list their objects differently from the screen, but an
  // id found on one side alone breaks the equality.
  std::set<ObjectId> arrayHoles;
  std::set<ObjectId> arrayPegs;
  for (const HoleView& hole : board.holes) arrayHoles.insert(hole.id);
  for (const PegView& peg : board.pegs) arrayPegs.insert(peg.id);
  REQUIRE(arrayHoles == holeIds && arrayPegs == pegIds,
          "mas_dirka and Obj_mas_fish are not exactly the screen's holes and pegs");
  return "";
}

// Walks both copies with one index, so they must hold equally many pegs and holes. The checks in
// this file that call it run sameObjects first. Identities are not compared here.
std::string checkUnchanged(const BoardView& before, const BoardView& after) {
  REQUIRE(before.ID == after.ID && before.hod == after.hod && before.XX == after.XX &&
              before.YY == after.YY && before.Konec == after.Konec,
          "the selection changed");
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    const PegView& was = before.pegs[i];
    const PegView& is = after.pegs[i];
    REQUIRE(was.position == is.position && was.live == is.live && was.Active == is.Active &&
                was.select == is.select && was.Del == is.Del && was.frame == is.frame,
            "a peg changed: " + pegText(was) + " -> " + pegText(is));
  }
  for (std::size_t i = 0; i < before.holes.size(); ++i) {
    REQUIRE(before.holes[i].dir_select == after.holes[i].dir_select &&
                before.holes[i].frame == after.holes[i].frame,
            "a hole changed: " + holeText(before.holes[i]) + " -> " + holeText(after.holes[i]));
  }
  return "";
}

// The copy from before decides what the release should have done: a jump if the point lies over a
// hole marked as a target, otherwise nothing. The copy from after is then held to that.
std::string checkRelease(const BoardView& before, const BoardView& after, Point point) {
  if (std::string broken = sameObjects(before, after); !broken.empty()) return broken;
  const int hole = holeUnder(before, point);
  // The index test has to come first, as holeUnder gives -1 for a point over no hole.
  const bool jump = hole >= 0 && before.holes[hole].dir_select == 1;
  int moved = 0;
  int removed = 0;
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    const PegView& was = before.pegs[i];
    const PegView& is = after.pegs[i];
    // Each moved peg must be the selected one, start from XX, YY and end on the hole's own point,
    // not on the point of the release, which can be up to 32 px away on each axis.
    if (was.position != is.position) {
      ++moved;
      REQUIRE(jump, "a peg moved on a release over no target: " + pegText(was));
      REQUIRE(was.id == before.ID && was.live && is.live,
              "a peg other than the selected one moved: " + pegText(was));
      // The extra parentheses keep the comma inside the braces from splitting the condition into
      // two macro arguments.
      REQUIRE((was.position == Point{before.XX, before.YY}), "the moving peg left from elsewhere");
      REQUIRE(is.position == before.holes[hole].position,
              "the peg did not land on the released hole");
      const int dx = is.position.x - was.position.x;
      const int dy = is.position.y - was.position.y;
      // 144 px is two of the 72 px steps in kJumpSteps, along one axis with the other unchanged,
      // so diagonal moves and single steps fail.
      REQUIRE((std::abs(dx) == 144 && dy == 0) || (dx == 0 && std::abs(dy) == 144),
              "a jump did not go 144 px straight: " + at(was.position) + " -> " + at(is.position));
    }
    if (was.live && !is.live) {
      ++removed;
      REQUIRE(jump, "a peg vanished on a release over no target: " + pegText(was));
      REQUIRE(was.Del == 1 && is.Active == 0, "the removed peg was not marked: " + pegText(was));
    }
  }
  // Leaves two outcomes: nothing moved and nothing removed, or one peg moved and one removed.
  // Which of them is right depends on jump, tested next.
  REQUIRE(moved <= 1 && removed == moved, "a release moved " + std::to_string(moved) +
                                              " pegs and removed " + std::to_string(removed));
  // A release off the targets must leave the selection and its marks standing too, so the player
  // can still release on a target afterwards.
  if (!jump) return checkUnchanged(before, after);
  REQUIRE(moved == 1, "a release over a target made no jump");
  // XX and YY are read from the earlier copy because the jump clears the selection. Since moved is
  // 1 by now, they are known to be the point the peg left.
  const Point middle = midpoint({before.XX, before.YY}, before.holes[hole].position);
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    if (before.pegs[i].live && !after.pegs[i].live) {
      REQUIRE(before.pegs[i].position == middle,
              "the removed peg did not lie halfway along the jump: " + pegText(before.pegs[i]));
    }
  }
  REQUIRE(after.ID == 0 && after.hod == 0, "the selection outlived the jump");
  return "";
}

// A press may change the selection and its marks but never a peg's place or presence. Which peg
// was pressed is worked out on the earlier copy.
std::string checkPress(const BoardView& before, const BoardView& after, Point point) {
  if (std::string broken = sameObjects(before, after); !broken.empty()) return broken;
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    REQUIRE(before.pegs[i].position == after.pegs[i].position &&
                before.pegs[i].live == after.pegs[i].live &&
                before.pegs[i].Active == after.pegs[i].Active,
            "a press moved or removed a peg: " + pegText(after.pegs[i]));
  }
  const PegView* pressed = livePegUnder(before, point);
  // Pressing empty space or the peg that is already selected changes nothing, so a second press
  // does not drop the selection.
  if (pressed == nullptr || pressed->id == before.ID) return checkUnchanged(before, after);
  // A press on another live peg moves the selection straight to it, even when one was selected
  // before. The new marks are not tested here; checkBoardState recomputes them from the chosen
  // peg.
  REQUIRE(after.ID == pressed->id && after.hod == 1,
          "a press on a peg did not select it: " + pegText(*pressed));
  REQUIRE(after.XX == pressed->position.x && after.YY == pressed->position.y,
          "XX, YY are not where the pressed peg stands");
  return "";
}

// ended tells whether the game finished in this frame. Konec is not compared here beyond the rule
// in sameObjects, and a hole's frame is left to checkBoardState.
std::string checkFrame(const BoardView& before, const BoardView& after, bool ended) {
  if (std::string broken = sameObjects(before, after); !broken.empty()) return broken;
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    const PegView& was = before.pegs[i];
    const PegView& is = after.pegs[i];
    REQUIRE(was.position == is.position && was.Active == is.Active && was.select == is.select &&
                was.Del == is.Del && was.frame == is.frame,
            "a frame changed a peg: " + pegText(was) + " -> " + pegText(is));
    // With ended true each peg must be off afterwards. With ended false live must stay as it was,
    // so a frame can't take off a single peg.
    REQUIRE(is.live == (was.live && !ended), "a frame changed whether a peg is live");
  }
  for (std::size_t i = 0; i < before.holes.size(); ++i) {
    REQUIRE(before.holes[i].dir_select == after.holes[i].dir_select,
            "a frame changed a target: " + holeText(after.holes[i]));
  }
  REQUIRE(before.ID == after.ID && before.hod == after.hod && before.XX == after.XX &&
              before.YY == after.YY,
          "a frame changed the selection");
  return "";
}

// Finds the one peg that moved and derives the jump from its two positions, then checks that the
// peg in between came or went. Undo and redo share this path and differ in the direction of that
// change.
std::string checkUndoRedo(const BoardView& before, const BoardView& after, bool redo,
                          std::optional<Point>& landing) {
  // Cleared first, so every early return leaves it empty. It gets a value just for a redo that
  // passed all the checks.
  landing.reset();
  // An undo is let off the rule against pegs coming back, while a redo is held to it like an
  // ordinary jump.
  if (std::string broken = sameObjects(before, after, !redo); !broken.empty()) return broken;
  int moved = 0;
  const PegView* mover = nullptr;
  const PegView* moverWas = nullptr;
  // Both pointers go into the callers' copies and describe the same peg, after and before. They
  // are used once moved is known to be 1.
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    if (before.pegs[i].position != after.pegs[i].position) {
      ++moved;
      mover = &after.pegs[i];
      moverWas = &before.pegs[i];
    }
  }
  // Nothing to take back or to make again: nothing changes, the selection included.
  if (moved == 0) return checkUnchanged(before, after);
  REQUIRE(moved == 1, std::to_string(moved) + " pegs moved in one undo or redo");
  REQUIRE(after.Konec == 0 && before.Konec == 0, "an undo or redo after the end of the game");
  REQUIRE(after.ID == 0 && after.hod == 0, "an undo or redo left a peg selected");
  const int dx = std::abs(mover->position.x - moverWas->position.x);
  const int dy = std::abs(mover->position.y - moverWas->position.y);
  REQUIRE((dx == 144 && dy == 0) || (dx == 0 && dy == 144),
          "an undo or redo moved a peg other than by one jump: " + pegText(*moverWas) + " -> " +
              pegText(*mover));
  REQUIRE(mover->live && moverWas->live, "an undo or redo moved a peg that is not live");
  // The midpoint is the same whichever end the peg started from, so one formula serves both undo
  // and redo.
  const Point over = midpoint(mover->position, moverWas->position);
  // An undo brings back the peg jumped over, live with Active 1; a redo takes it off again.
  int changed = 0;
  for (std::size_t i = 0; i < before.pegs.size(); ++i) {
    const PegView& was = before.pegs[i];
    const PegView& is = after.pegs[i];
    // Marks are tested on each peg before the unchanged ones are skipped, because the cleared
    // selection must leave none anywhere.
    REQUIRE(is.select == 0 && is.Del == 0 && is.frame == 0,
            "an undo or redo left a mark: " + pegText(is));
    if (was.live == is.live) continue;
    ++changed;
    REQUIRE(is.position == over,
            "an undo or redo changed a peg away from the jump: " + pegText(is));
    // live and Active have to change together: 0 and off after a redo, 1 and on after an undo. A
    // peg with just one of them switched fails.
    REQUIRE(redo ? (!is.live && is.Active == 0) : (is.live && is.Active == 1),
            std::string(redo ? "a redo" : "an undo") + " left " + pegText(is));
  }
  // One jump takes exactly one peg, so a move with no peg changed, or with two, is no undo or redo
  // of a jump.
  REQUIRE(changed == 1, std::to_string(changed) + " pegs came or went in one undo or redo");
  for (const HoleView& hole : after.holes) {
    REQUIRE(hole.dir_select == 0 && hole.frame == 0,
            "an undo or redo left a target: " + holeText(hole));
  }
  // The landing hole of the jump made again starts its end check, as the jump's release did.
  if (redo) landing = mover->position;
  return "";
}

#undef REQUIRE

}  // namespace pegleap::reliability
