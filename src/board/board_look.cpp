// The board screen's look beyond the rules. Every motion is counted in frames from the frame in
// which it began, and is drawn from the runtime's frame number, so it needs no timer of its own.
#include "board/board_look.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "board/result_keeper.hpp"
#include "platform/layout.hpp"
#include "screens/captions.hpp"

namespace pegleap {
namespace {

constexpr TextStyle kNameStyle{30, true};
constexpr TextStyle kCounterStyle{22, false};
constexpr TextStyle kAdviceStyle{22, true};
// How high a hopping peg rises at the middle of its way, in logical pixels.
constexpr double kHopHeight = 22;

Point cellCentre(int column, int row) {
  return layout::cellPoint(column, row);
}

void addSprite(Picture& picture, Sprite image, int frame, Point centre) {
  picture.add(SpriteItem{image, frame, centre});
}

void addLine(Picture& picture, std::string text, TextStyle style, Point centre) {
  picture.add(TextItem{std::move(text), style, centre});
}

}  // namespace

const checker* BoardLook::pegById(ObjectId id) const {
  for (const checker* peg : board_.state().Obj_mas_fish) {
    if (peg->id() == id) return peg;
  }
  return nullptr;
}

void BoardLook::grabbed(const checker& peg) {
  // The press that selected the peg reaches this overlay right after the board, with the point
  // it was grabbed at; from then on the peg follows the pointer, keeping that distance.
  flights_.erase(std::remove_if(flights_.begin(), flights_.end(),
                                [&](const Flight& flight) { return flight.peg == peg.id(); }),
                 flights_.end());
  drag_ = Drag{peg.id(), std::nullopt, peg.position()};
}

void BoardLook::jumped(const checker& peg, Point from, Point to, Point over) {
  // A dropped peg hops on from where the pointer let it go; a tapped one from its old hole.
  Point start = from;
  if (drag_ && drag_->peg == peg.id()) {
    if (std::optional<Point> drawn = drawnAt(peg.id())) start = *drawn;
  }
  drag_.reset();
  runtime().feel(Runtime::Feel::Jump);
  runtime().markChanged();
  // With less motion asked for, the peg stands in its new hole at once.
  if (runtime().reducedMotion()) return;
  const long now = runtime().frameNumber();
  flights_.push_back({peg.id(), start, to, now, kHopFrames, true});
  leaving_.push_back({over, now});
}

void BoardLook::gameEnding() {
  runtime().feel(Runtime::Feel::Result);
}

void BoardLook::boardReplaced() {
  drag_.reset();
  flights_.clear();
  leaving_.clear();
  runtime().markChanged();
}

void BoardLook::boardChanged() {
  if (board_.state().Konec != 0) noteRecord();
  hintAsked_ = false;
  advice_.reset();
  pollAdvisor();
  runtime().markChanged();
}

void BoardLook::onStoreChanged() {
  board_.rereadBest();
  noteRecord();
}

std::string BoardLook::recordNote(const std::string& boardName, int best) {
  if (best < 1 || best > 9) return "No result on " + boardName + " yet: one peg is gold";
  const std::string pegs = std::to_string(best) + (best == 1 ? " peg" : " pegs");
  static constexpr const char* kMedals[] = {"", ", gold", ", silver", ", bronze"};
  return "Your best on " + boardName + ": " + pegs + (best <= 3 ? kMedals[best] : "");
}

void BoardLook::noteRecord() {
  if (const BoardDefinition* board = board_.definition()) {
    runtime().setBannerNote(recordNote(std::string(board->name), board_.bestShown()));
  }
}

void BoardLook::showHint() {
  if (board_.state().Konec != 0) return;
  hintAsked_ = true;
  board_.noteHelp();
  runtime().markChanged();
}

void BoardLook::pollAdvisor() {
  PositionAdvisor* advisor = board_.advisor();
  if (advisor == nullptr || advice_ || board_.state().Konec != 0) return;
  if ((advice_ = advisor->answer())) runtime().markChanged();
}

std::string BoardLook::adviceLine() const {
  if (board_.state().Konec != 0 || board_.advisor() == nullptr) return "";
  if (board_.showing()) {
    const int shown = board_.shownJumps();
    return "Show me: " + std::to_string(shown) + (shown == 1 ? " jump" : " jumps") +
           " shown, tap to stop";
  }
  if (!advice_) return "thinking...";
  if (advice_->fewestPegs == 1) return "1 peg still possible";
  return "best now: " + std::to_string(advice_->fewestPegs) + " pegs";
}

Point BoardLook::flightPoint(const Flight& flight) const {
  const double t = std::clamp(
      static_cast<double>(runtime().frameNumber() - flight.start) / flight.frames, 0.0, 1.0);
  // Eased out, so the peg settles into its hole rather than stopping dead.
  const double eased = 1 - (1 - t) * (1 - t);
  const double lift = flight.hop ? kHopHeight * std::sin(t * 3.14159265358979) : 0.0;
  return {
      static_cast<int>(std::lround(flight.from.x + (flight.to.x - flight.from.x) * eased)),
      static_cast<int>(std::lround(flight.from.y + (flight.to.y - flight.from.y) * eased - lift))};
}

std::optional<Point> BoardLook::drawnAt(ObjectId id) const {
  const checker* peg = pegById(id);
  if (peg == nullptr || !peg->live()) return std::nullopt;
  if (drag_ && drag_->peg == id && drag_->grabbedAt) {
    const Point p = peg->position();
    return Point{p.x + drag_->pointer.x - drag_->grabbedAt->x,
                 p.y + drag_->pointer.y - drag_->grabbedAt->y};
  }
  for (const Flight& flight : flights_) {
    if (flight.peg == id) return flightPoint(flight);
  }
  return peg->position();
}

bool BoardLook::carries(ObjectId peg) const {
  // A peg pressed and not moved yet stays where it is, drawn in its turn by the rules' picture.
  if (drag_ && drag_->peg == peg && drag_->grabbedAt && drag_->pointer != *drag_->grabbedAt) {
    return true;
  }
  return std::any_of(flights_.begin(), flights_.end(),
                     [peg](const Flight& flight) { return flight.peg == peg; });
}

void BoardLook::onPointer(const PointerEvent& event) {
  if (!drag_) return;
  switch (event.type) {
    case PointerEvent::Type::Press:
      if (!drag_->grabbedAt) {
        drag_->grabbedAt = event.point;
        drag_->pointer = event.point;
      }
      break;
    case PointerEvent::Type::Move:
      if (drag_->grabbedAt && drag_->pointer != event.point) {
        drag_->pointer = event.point;
        runtime().markChanged();
      }
      break;
    case PointerEvent::Type::Release: {
      // Let go over no target (a jump would have ended the drag already): the peg glides back.
      const std::optional<Point> drawn = drawnAt(drag_->peg);
      const checker* peg = pegById(drag_->peg);
      const ObjectId id = drag_->peg;
      drag_.reset();
      if (drawn && peg != nullptr && *drawn != peg->position() && !runtime().reducedMotion()) {
        flights_.push_back(
            {id, *drawn, peg->position(), runtime().frameNumber(), kGlideFrames, false});
      }
      runtime().markChanged();
      break;
    }
  }
}

void BoardLook::onCommand(Command command) {
  switch (command) {
    case Command::Undo: board_.undo(); break;
    case Command::Redo: board_.redo(); break;
    case Command::Hint: showHint(); break;
    case Command::CursorLeft: moveCursor(-1, 0); break;
    case Command::CursorRight: moveCursor(1, 0); break;
    case Command::CursorUp: moveCursor(0, -1); break;
    case Command::CursorDown: moveCursor(0, 1); break;
    // The Show me button answers its key, and the main menu's buttons theirs.
    case Command::ShowMe:
    case Command::DailyPuzzle:
    case Command::MyRecord: break;
  }
}

std::optional<Point> BoardLook::cursor() const {
  if (board_.state().Konec != 0) return std::nullopt;
  return cursor_;
}

void BoardLook::moveCursor(int dx, int dy) {
  const std::vector<dirka*>& holes = board_.state().mas_dirka;
  auto holeAt = [&](Point point) {
    return std::any_of(holes.begin(), holes.end(),
                       [point](const dirka* hole) { return hole->position() == point; });
  };
  runtime().markChanged();
  if (!cursor_) {
    // The first key shows the cursor in the middle of the board, where every board has a hole.
    cursor_ = cellCentre(3, 3);
    return;
  }
  // The cursor moves to the next hole that way, over any cell without one, and stays at the edge.
  const int step = layout::kLatticePitch;
  for (Point p{cursor_->x + dx * step, cursor_->y + dy * step};
       p.x >= layout::kLatticeLeft && p.y >= layout::kLatticeTop &&
       p.x < layout::kLatticeLeft + step * layout::kLatticeCells &&
       p.y < layout::kLatticeTop + step * layout::kLatticeCells;
       p = {p.x + dx * step, p.y + dy * step}) {
    if (holeAt(p)) {
      cursor_ = p;
      return;
    }
  }
}

void BoardLook::onFrame() {
  const long now = runtime().frameNumber();
  const std::size_t moving = flights_.size() + leaving_.size();
  flights_.erase(std::remove_if(flights_.begin(), flights_.end(),
                                [now](const Flight& f) { return now - f.start >= f.frames; }),
                 flights_.end());
  leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(),
                                [now](const Leaving& l) { return now - l.start >= kLeaveFrames; }),
                 leaving_.end());
  // The last step of a motion is drawn too: the peg at rest in its hole.
  if (flights_.size() + leaving_.size() != moving) runtime().markChanged();
  if (PositionAdvisor* advisor = board_.advisor();
      advisor != nullptr && (!advice_ || advisor->wantsSlices())) {
    advisor->step(!animating() && !drag_);
    pollAdvisor();
  }
}

bool BoardLook::animating() const {
  return !flights_.empty() || !leaving_.empty();
}

bool BoardLook::needsFrames() const {
  // An open question is looked at in every frame until its answer is in; the picture is drawn
  // again only when it comes. An advisor in the game's thread may want frames after it, for
  // searching ahead; the picture does not change for it.
  const PositionAdvisor* advisor = board_.advisor();
  return animating() ||
         (advisor != nullptr && (!advice_ || advisor->wantsSlices()) && board_.state().Konec == 0);
}

void BoardLook::paint(Picture& picture) const {
  const PlayState& state = board_.state();
  const long now = runtime().frameNumber();
  for (const Leaving& leaving : leaving_) {
    const int frame = static_cast<int>(std::min<long>(3, (now - leaving.start) * 4 / kLeaveFrames));
    addSprite(picture, Sprite::PegLeaving, frame, leaving.at);
  }
  if (hintAsked_ && advice_ && advice_->hint && state.Konec == 0) {
    const CellJump& jump = *advice_->hint;
    addSprite(picture, Sprite::HintMark, 1, cellCentre(jump.toColumn, jump.toRow));
    addSprite(picture, Sprite::HintMark, 0, cellCentre(jump.fromColumn, jump.fromRow));
  }
  // Pegs on their way are drawn last, over every hole and peg they pass.
  for (const checker* peg : state.Obj_mas_fish) {
    if (!peg->live() || !carries(peg->id())) continue;
    if (std::optional<Point> at = drawnAt(peg->id())) {
      addSprite(picture, Sprite::Peg, peg->frame(), *at);
    }
  }
  if (const std::optional<Point> at = cursor()) addSprite(picture, Sprite::Cursor, 0, *at);

  if (const BoardDefinition* board = board_.definition()) {
    addLine(picture, std::string(board->name), kNameStyle, layout::kBoardNameLine);
  }
  const int best = board_.bestShown();
  const std::string bestText = best < 10 ? std::to_string(best) : "none yet";
  const std::string after =
      board_.keeper() != nullptr ? board_.keeper()->note() : "Best: " + bestText;
  addLine(picture, "Pegs left: " + std::to_string(board_.pegsLeft()) + "     " + after,
          kCounterStyle, layout::kBoardCountersLine);
  if (std::string line = adviceLine(); !line.empty()) {
    addLine(picture, std::move(line), kAdviceStyle, layout::kBoardAdviceLine);
  }
}

}  // namespace pegleap
