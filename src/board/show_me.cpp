// The show is counted in frames from the runtime's frame number, like every motion of the
// board's look, and the jumps it makes are the board's own: what the player sees is the board.
#include "board/show_me.hpp"

#include "board/board.hpp"
#include "board/board_look.hpp"
#include "platform/layout.hpp"

namespace pegleap {
namespace {

constexpr TextStyle kCaptionStyle{21, true};

bool within(Point centre, Sprite sprite, Point point) {
  const Size size = spriteSize(sprite);
  return point.x >= centre.x - size.w / 2 && point.x < centre.x - size.w / 2 + size.w &&
         point.y >= centre.y - size.h / 2 && point.y < centre.y - size.h / 2 + size.h;
}

}  // namespace

std::optional<CellJump> ShowMe::nextJump() const {
  if (board_.canShowAgain()) return board_.nextShownJump();
  const BoardLook* look = board_.look();
  if (look == nullptr || !look->advice()) return std::nullopt;
  return look->advice()->hint;
}

bool ShowMe::available() const {
  if (board_.state().Konec != 0) return false;
  return mode_ != Mode::Off || nextJump().has_value();
}

std::optional<CellJump> ShowMe::marked() const {
  if (mode_ == Mode::Off) return std::nullopt;
  if (mode_ == Mode::Playing && runtime().frameNumber() < phaseStart_) return std::nullopt;
  return nextJump();
}

void ShowMe::onPress() {
  // A press captured while showing is acted on in onPointer, which knows where it landed.
  if (mode_ != Mode::Off || swallowRelease_) return;
  if (!available()) return;
  startedThisPress_ = true;
  start();
}

void ShowMe::onPointer(const PointerEvent& event) {
  if (event.type == PointerEvent::Type::Release) {
    swallowRelease_ = false;
    return;
  }
  if (event.type != PointerEvent::Type::Press) return;
  if (startedThisPress_) {
    startedThisPress_ = false;
    return;
  }
  if (mode_ != Mode::Off) act(event.point);
}

void ShowMe::act(Point point) {
  if (within(layout::kUndoButton, Sprite::Undo, point)) {
    stepBack();
  } else if (within(layout::kRedoButton, Sprite::Redo, point)) {
    stepForward();
  } else if (within(position(), sprite(), point)) {
    takeOver();
    swallowRelease_ = true;
  } else {
    stop();
    swallowRelease_ = true;
  }
}

void ShowMe::onBackKey() {
  // Only reached while the show captures the input; the key stops it, and asks nothing.
  stop();
}

void ShowMe::onCommand(Command command) {
  // S shows the line, and again takes it over, as the button does.
  if (command == Command::ShowMe) {
    if (mode_ != Mode::Off) {
      takeOver();
    } else if (available()) {
      start();
    }
    return;
  }
  if (mode_ == Mode::Off) return;
  if (command == Command::Undo) stepBack();
  if (command == Command::Redo) stepForward();
}

void ShowMe::start() {
  board_.beginShow();
  mode_ = Mode::Playing;
  // The first marks show at once, in the picture the tap draws.
  phaseStart_ = runtime().frameNumber();
  runtime().markChanged();
}

void ShowMe::stop() {
  board_.stopShow();
  mode_ = Mode::Off;
  runtime().markChanged();
}

void ShowMe::takeOver() {
  board_.takeOverShow();
  mode_ = Mode::Off;
  runtime().markChanged();
}

void ShowMe::stepBack() {
  mode_ = Mode::Paused;
  board_.showBack();
  runtime().markChanged();
}

void ShowMe::stepForward() {
  mode_ = Mode::Paused;
  makeNext();
  runtime().markChanged();
}

void ShowMe::makeNext() {
  if (board_.canShowAgain()) {
    board_.showAgain();
  } else if (const std::optional<CellJump> jump = nextJump()) {
    board_.showJump(*jump);
  }
}

void ShowMe::onFrame() {
  if (mode_ != Mode::Playing) return;
  const long now = runtime().frameNumber();
  if (now < phaseStart_) return;
  const BoardLook* look = board_.look();
  if (!board_.canShowAgain() && (look == nullptr || !look->advice())) {
    // The next jump is still being worked out: its marks wait for it, and so does the jump.
    phaseStart_ = now;
    return;
  }
  if (!nextJump()) {
    // The line has reached its end: it stays shown for the player to step through.
    mode_ = Mode::Paused;
    runtime().markChanged();
    return;
  }
  if (now - phaseStart_ < kMarkFrames) return;
  makeNext();
  phaseStart_ = now + (kJumpFrames - kMarkFrames);
  runtime().markChanged();
}

void ShowMe::paint(Picture& picture) const {
  picture.add(SpriteItem{sprite(), available() ? 0 : 1, position()});
  TextStyle caption = kCaptionStyle;
  if (!available()) caption.ink = Ink::Dark;
  picture.add(TextItem{
      mode_ == Mode::Off ? "Show me" : "Take over", caption, {position().x + 30, position().y}});
  if (const std::optional<CellJump> jump = marked()) {
    picture.add(SpriteItem{Sprite::HintMark, 1, layout::cellPoint(jump->toColumn, jump->toRow)});
    picture.add(
        SpriteItem{Sprite::HintMark, 0, layout::cellPoint(jump->fromColumn, jump->fromRow)});
  }
}

}  // namespace pegleap
