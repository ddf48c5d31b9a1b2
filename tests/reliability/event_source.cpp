// Picking player input: mostly what a player does (jumps, buttons, waiting), mixed with presses
// and releases anywhere, near the edges of hit boxes and between holes.
#include "event_source.hpp"

#include <array>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "game.hpp"
#include "platform/layout.hpp"
#include "platform/sprite.hpp"

namespace pegleap::reliability {
namespace {

Delivery pointer(Delivery::Type type, Point point) {
  Delivery delivery;
  delivery.type = type;
  delivery.point = point;
  return delivery;
}

Delivery of(Delivery::Type type) {
  Delivery delivery;
  delivery.type = type;
  return delivery;
}

std::vector<std::string> allScreens() {
  std::vector<std::string> screens = {kMainMenu, kInfoRoom, kChooseBoard, kChooseBoardNormal};
  for (const BoardDefinition& board : catalogue()) screens.emplace_back(board.key);
  return screens;
}

}  // namespace

Delivery EventSource::next() {
  if (game_.runtime().ended()) {
    planned_.clear();
    return of(Delivery::Type::Relaunch);
  }
  if (planned_.empty()) {
    if (const std::optional<BoardView> board = viewBoard(game_)) {
      planBoard(*board);
    } else {
      planMenu();
    }
  }
  Delivery delivery = planned_.front();
  planned_.pop_front();
  return delivery;
}

bool EventSource::answer() {
  // Quitting the game is rarer than staying, so that most streams play long games.
  return choices_.chance(game_.runtime().screenName() == kMainMenu ? 25 : 40);
}

void EventSource::planBoard(const BoardView& board) {
  const std::uint32_t roll = choices_.below(100);
  if (board.Konec == 0 && roll < 42) return planJump(board);
  if (board.Konec == 1 && roll < 20) return planButton(false);
  if (roll < 60) return planPointer(somePoint());
  if (roll < 76) return planFrames(choices_.between(1, 12));
  if (roll < 86) return planFrames(choices_.between(50, 100));
  if (roll < 90) return planned_.push_back(of(Delivery::Type::Back));
  if (roll < 95) return planButton(choices_.chance(50));
  if (roll < 97) {
    const std::vector<std::string> screens = allScreens();
    Delivery open = of(Delivery::Type::Open);
    open.screen = screens[choices_.below(static_cast<std::uint32_t>(screens.size()))];
    return planned_.push_back(open);
  }
  planPointer(latticePoint());
}

void EventSource::planMenu() {
  const std::uint32_t roll = choices_.below(100);
  if (roll < 45) return planButton(choices_.chance(30));
  if (roll < 65) return planPointer(somePoint());
  if (roll < 80) return planFrames(choices_.between(1, 100));
  if (roll < 90) return planned_.push_back(of(Delivery::Type::Back));
  Delivery open = of(Delivery::Type::Open);
  const auto boards = catalogue();
  open.screen = std::string(boards[choices_.below(static_cast<std::uint32_t>(boards.size()))].key);
  planned_.push_back(open);
}

// A move as a player makes it: the peg, then its landing hole, by two taps or by a drag, with
// frames in between now and then; sometimes onto the hole of a peg already selected.
void EventSource::planJump(const BoardView& board) {
  struct Move {
    Point from;
    Point to;
  };
  std::vector<Move> moves;
  for (const PegView& peg : board.pegs) {
    if (!peg.live) continue;
    for (const Point landing : board.landings(peg.position))
      moves.push_back({peg.position, landing});
  }
  if (moves.empty()) {
    // No jump is left: wait for the end check, now and then with a peg selected, which the end
    // must hide with the rest.
    std::vector<Point> live;
    for (const PegView& peg : board.pegs) {
      if (peg.live) live.push_back(peg.position);
    }
    if (!live.empty() && choices_.chance(40)) {
      planned_.push_back(pointer(Delivery::Type::Press,
                                 live[choices_.below(static_cast<std::uint32_t>(live.size()))]));
    }
    return planFrames(choices_.between(55, 70));
  }
  const PegView* selected = board.ID != 0 ? board.peg(board.ID) : nullptr;
  if (selected != nullptr && choices_.chance(50)) {
    const std::vector<Point> targets = board.landings(selected->position);
    if (!targets.empty()) {
      const Point target = targets[choices_.below(static_cast<std::uint32_t>(targets.size()))];
      if (choices_.chance(50)) planned_.push_back(pointer(Delivery::Type::Press, target));
      planned_.push_back(pointer(Delivery::Type::Release, target));
      return;
    }
  }
  const Move move = moves[choices_.below(static_cast<std::uint32_t>(moves.size()))];
  // A press anywhere inside the hit box counts as much as one on the point itself.
  const auto wobble = [this](Point point) {
    if (choices_.chance(60)) return point;
    return Point{point.x + choices_.between(-32, 31), point.y + choices_.between(-32, 31)};
  };
  planned_.push_back(pointer(Delivery::Type::Press, wobble(move.from)));
  switch (choices_.below(3)) {
    case 0: break;  // a drag
    case 1: planned_.push_back(pointer(Delivery::Type::Release, wobble(move.from))); break;
    case 2:
      planned_.push_back(pointer(Delivery::Type::Release, wobble(move.from)));
      planFrames(choices_.between(1, 8));
      break;
  }
  if (choices_.chance(60)) planned_.push_back(pointer(Delivery::Type::Press, wobble(move.to)));
  planned_.push_back(pointer(Delivery::Type::Release, wobble(move.to)));
}

// A press, a release, a tap or a drag.
void EventSource::planPointer(Point point) {
  switch (choices_.below(4)) {
    case 0: planned_.push_back(pointer(Delivery::Type::Press, point)); break;
    case 1: planned_.push_back(pointer(Delivery::Type::Release, point)); break;
    case 2:
      planned_.push_back(pointer(Delivery::Type::Press, point));
      planned_.push_back(pointer(Delivery::Type::Release, point));
      break;
    case 3:
      planned_.push_back(pointer(Delivery::Type::Press, point));
      planned_.push_back(pointer(Delivery::Type::Release, somePoint()));
      break;
  }
}

void EventSource::planFrames(int count) {
  for (int i = 0; i < count; ++i) planned_.push_back(of(Delivery::Type::Frame));
}

// A press on one of the screen's buttons (or any object with a hit box), inside its box or, with
// nearEdge, on the last pixels in and the first pixels out of it.
void EventSource::planButton(bool nearEdge) {
  std::vector<const Object*> targets;
  std::vector<const Object*> buttons;
  for (const auto& object : game_.runtime().objects()) {
    if (!object->live() || spriteSize(object->sprite()).w == 0) continue;
    targets.push_back(object.get());
    if (object->kind() != "dirka" && object->kind() != "checker") buttons.push_back(object.get());
  }
  // The additions' buttons (undo, redo, hint, back, sound) are overlays, pressed like the rest.
  for (const auto& overlay : game_.runtime().overlays()) {
    if (spriteSize(overlay->sprite()).w != 0) buttons.push_back(overlay.get());
  }
  if (!buttons.empty() && choices_.chance(80)) targets = buttons;
  if (targets.empty()) return planPointer(somePoint());
  const Object& target = *targets[choices_.below(static_cast<std::uint32_t>(targets.size()))];
  const Size size = spriteSize(target.sprite());
  Point point = target.position();
  if (nearEdge) {
    const int side = static_cast<int>(choices_.below(4));
    const int beyond = choices_.between(-2, 1);  // -2, -1 inside; 0, 1 outside
    const int half = side < 2 ? size.w / 2 : size.h / 2;
    const int offset = side % 2 == 0 ? half + beyond : -half - 1 - beyond;
    (side < 2 ? point.x : point.y) += offset;
  } else {
    point.x += choices_.between(-size.w / 2, size.w / 2 - 1);
    point.y += choices_.between(-size.h / 2, size.h / 2 - 1);
  }
  planned_.push_back(pointer(Delivery::Type::Press, point));
  if (choices_.chance(70)) planned_.push_back(pointer(Delivery::Type::Release, point));
  // A jump taken back is often made again at once, before a new jump clears it.
  if (target.kind() == "UndoButton" && choices_.chance(50)) {
    for (const auto& overlay : game_.runtime().overlays()) {
      if (overlay->kind() == "RedoButton") {
        planned_.push_back(pointer(Delivery::Type::Press, overlay->position()));
      }
    }
  }
}

Point EventSource::latticePoint() {
  // Named one at a time: the order in which call arguments are worked out is the compiler's,
  // and a stream must replay alike from every build.
  const int column = choices_.between(-1, 7);
  const int row = choices_.between(-1, 7);
  return layout::cellPoint(column, row);
}

// A point on or near the board lattice, between holes, or anywhere on (and just off) the canvas.
Point EventSource::somePoint() {
  const Point cell = latticePoint();
  switch (choices_.below(6)) {
    case 0: return cell;
    case 1: return {cell.x + choices_.between(-32, 31), cell.y + choices_.between(-32, 31)};
    case 2: {
      // Just outside the hit box: 32 px is the first pixel out on the far side, 33 on the near.
      const int out = choices_.chance(50) ? choices_.between(32, 35) : -choices_.between(33, 36);
      return choices_.chance(50) ? Point{cell.x + out, cell.y} : Point{cell.x, cell.y + out};
    }
    case 3: {
      // Halfway between two lattice points, or amid four.
      const std::array<Point, 3> between = {Point{36, 0}, Point{0, 36}, Point{36, 36}};
      const Point step = between[choices_.below(3)];
      return {cell.x + step.x, cell.y + step.y};
    }
    case 4:
      return {choices_.between(-8, kCanvasWidth + 8), choices_.between(-8, kCanvasHeight + 8)};
    default: {
      // On or near some live object of the screen.
      const auto& objects = game_.runtime().objects();
      const Object& object = *objects[choices_.below(static_cast<std::uint32_t>(objects.size()))];
      return {object.position().x + choices_.between(-40, 40),
              object.position().y + choices_.between(-40, 40)};
    }
  }
}

}  // namespace pegleap::reliability
