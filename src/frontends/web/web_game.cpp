// The page's game loop: frames at 60 a second while the game wants them, none while a dialog
// waits for its answer or a save is being made durable, and a paint only when the picture
// changed. Input never runs a frame: it reaches the game as it comes and is painted at once.
#include "frontends/web/web_game.hpp"

#include "platform/dialog_layout.hpp"
#include "platform/store_notices.hpp"

namespace pegleap::web {

WebGame::WebGame(WebIniStore& store)
    : store_(store), runtime_(Facilities{sound_, banner_, store_}) {
  // A save ends after the game went on, so the browser tells of its failure (or of the damaged
  // record it set aside) itself, as soon as no dialog is open.
  store_.onSaveFailed = [this] { notices_.emplace_back(kNotSavedMessage); };
  store_.onSetAside = [this](const std::string&) { notices_.emplace_back(kSetAsideMessage); };
  store_.onChanged = [this] { runtime_.storeChanged(); };
  runtime_.setInputBetweenFrames(true);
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

void WebGame::deliver(const PointerEvent& pointer) {
  if (paused() || !waiting_.empty() || backWaiting_) {
    waiting_.push_back(pointer);
  } else if (pointer.type == PointerEvent::Type::Press) {
    runtime_.press(pointer.point);
  } else {
    runtime_.release(pointer.point);
  }
}

void WebGame::deliverWaitingInput() {
  // In the order the player gave it; a press may open a dialog, and the rest then goes to it.
  std::vector<PointerEvent> input = std::exchange(waiting_, {});
  const bool back = std::exchange(backWaiting_, false);
  for (const PointerEvent& pointer : input) {
    if (pointer.type == PointerEvent::Type::Press) {
      press(pointer.point);
    } else {
      release(pointer.point);
    }
  }
  if (back) backKey();
}

void WebGame::press(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.pressDialog(dialogButtonAt(point));
  } else {
    deliver({PointerEvent::Type::Press, point});
  }
}

void WebGame::release(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.releaseDialog(dialogButtonAt(point));
  } else {
    deliver({PointerEvent::Type::Release, point});
  }
}

void WebGame::move(Point point) {
  if (!runtime_.dialogOpen()) runtime_.pointerMoved(point);
}

void WebGame::backKey() {
  // The back key is OK on a message and no on a question.
  if (runtime_.dialogOpen()) {
    runtime_.dismissDialog();
  } else if (paused() || !waiting_.empty()) {
    backWaiting_ = true;
  } else {
    runtime_.backKey();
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
    keyHeldAt_ = at;
    deliver({PointerEvent::Type::Press, *at});
  }
}

void WebGame::pressKeyUp() {
  if (!keyHeldAt_) return;
  const Point at = *keyHeldAt_;
  keyHeldAt_.reset();
  deliver({PointerEvent::Type::Release, at});
}

void WebGame::command(Command command) {
  if (!runtime_.dialogOpen()) runtime_.command(command);
}

bool WebGame::paused() const {
  return runtime_.ended() || runtime_.dialogOpen() || store_.savePending();
}

void WebGame::showNotices() {
  while (!notices_.empty() && !runtime_.dialogOpen() && !runtime_.ended()) {
    const std::string notice = std::move(notices_.front());
    notices_.pop_front();
    runtime_.message(notice);
  }
}

TickResult WebGame::tick(double nowMs) {
  showNotices();
  if (!paused() && (!waiting_.empty() || backWaiting_)) deliverWaitingInput();
  if (!paused() && runtime_.wantsFrames()) {
    for (long due = clock_.take(nowMs); due > 0 && !paused(); --due) runtime_.runFrame();
  }
  const bool running = !paused() && runtime_.wantsFrames();
  if (!running) clock_.stop();
  // Nothing new is shown while a save is being made durable: the result message, which the game
  // opens right after it records the result, shows only once the result is kept, so a page
  // killed while the message shows has kept it. A save takes milliseconds.
  if (store_.savePending()) return {false, runtime_.ended(), false};
  // A preview on the screen is followed by the full picture, changed or not.
  if (paintedVersion_ != runtime_.pictureVersion() || painter_.previewing()) repaint();
  return {running, runtime_.ended(), painter_.previewing()};
}

void WebGame::repaint() {
  const Picture picture = runtime_.picture();
  painter_.paint(picture);
  paintedVersion_ = runtime_.pictureVersion();
  if (std::optional<std::string> said = announcer_.next(picture)) announcement_ = std::move(said);
}

}  // namespace pegleap::web
