// The page's game loop: frames at 60 a second while the game wants them, none while a dialog
// waits for its answer or a save is being made durable, and a paint only when the picture
// changed.
#include "frontends/web/web_game.hpp"

#include <cmath>

#include "platform/dialog_layout.hpp"

namespace pegleap::web {

namespace {

constexpr double kFrameMs = 1000.0 / kFrameRate;
// After a pause (a hidden tab, a slow phone) the game goes on where it was instead of racing
// through the frames it missed.
constexpr long kMostFramesPerTick = 4;

// The game's words for a result that could not be kept (Board::kNotSavedMessage), for a save
// that fails after the game went on: the browser tells only then, as its transaction ends.
constexpr const char* kSaveFailed =
    "Your result could not be saved, so this board keeps its old best.";

}  // namespace

WebGame::WebGame(WebIniStore& store)
    : store_(store), runtime_(Facilities{sound_, banner_, store_}) {
  store_.onSaveFailed = [this] { runtime_.message(kSaveFailed); };
  game_ = makeGame(runtime_);
}

void WebGame::setScale(double scale) {
  painter_.setScale(scale);
  paintedVersion_.reset();
}

std::optional<int> WebGame::dialogButtonAt(Point point) const {
  const std::optional<DialogPicture> dialog = runtime_.picture().dialog;
  if (!dialog) return std::nullopt;
  return pegleap::dialogButtonAt(painter_.layOutDialog(*dialog), point);
}

void WebGame::press(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.pressDialog(dialogButtonAt(point));
  } else {
    input_.push_back({PointerEvent::Type::Press, point});
  }
}

void WebGame::release(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.releaseDialog(dialogButtonAt(point));
  } else {
    input_.push_back({PointerEvent::Type::Release, point});
  }
}

void WebGame::move(Point point) {
  if (!runtime_.dialogOpen()) runtime_.pointerMoved(point);
}

void WebGame::backKey() {
  // The back key is OK on a message and no on a question.
  if (runtime_.dialogOpen()) {
    runtime_.dismissDialog();
  } else {
    backDown_ = true;
  }
}

void WebGame::enterKey() {
  if (runtime_.dialogOpen()) {
    runtime_.answerDialog(0);
  } else {
    spaceKey();
  }
}

void WebGame::spaceKey() {
  if (runtime_.dialogOpen() || keyHeldAt_) return;
  if (std::optional<Point> at = runtime_.cursorPoint()) {
    input_.push_back({PointerEvent::Type::Press, *at});
    keyHeldAt_ = at;
  }
}

void WebGame::pressKeyUp() {
  if (!keyHeldAt_) return;
  input_.push_back({PointerEvent::Type::Release, *keyHeldAt_});
  keyHeldAt_.reset();
}

void WebGame::command(Command command) {
  if (!runtime_.dialogOpen()) runtime_.command(command);
}

bool WebGame::paused() const {
  return runtime_.ended() || runtime_.dialogOpen() || store_.savePending();
}

TickResult WebGame::tick(double nowMs) {
  if (!paused() && (runtime_.wantsFrames() || !input_.empty() || backDown_)) {
    if (!clockRunning_) {
      // Waking from sleep: the first frame runs now, with the input that woke the game.
      clockRunning_ = true;
      clockStart_ = nowMs - kFrameMs;
      framesRun_ = 0;
    }
    // Rounded, so that an animation frame a little early or late still runs one frame.
    long due = std::lround((nowMs - clockStart_) / kFrameMs) - framesRun_;
    if (due > kMostFramesPerTick) {
      framesRun_ += due - 1;
      due = 1;
    }
    for (long i = 0; i < due && !paused(); ++i) {
      runtime_.runFrame(input_, backDown_);
      input_.clear();
      backDown_ = false;
      ++framesRun_;
    }
  }
  // A preview on the screen is followed by the full picture, changed or not.
  if (paintedVersion_ != runtime_.pictureVersion() || painter_.previewing()) repaint();
  const bool running = !paused() && (runtime_.wantsFrames() || !input_.empty() || backDown_);
  if (!running) clockRunning_ = false;
  return {running, runtime_.ended(), painter_.previewing()};
}

void WebGame::repaint() {
  painter_.paint(runtime_.picture());
  paintedVersion_ = runtime_.pictureVersion();
}

}  // namespace pegleap::web
