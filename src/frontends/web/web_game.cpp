// The page's game loop: frames at 60 a second while the game wants them, none while a dialog
// waits for its answer or a save is being made durable, and a paint only when the picture
// changed. Input never runs a frame: the input router hands it to the game as it comes (or keeps
// it while a save is made durable), and it is painted at once.
#include "frontends/web/web_game.hpp"

#include "platform/dialog_layout.hpp"
#include "platform/store_notices.hpp"

namespace pegleap::web {
namespace {
constexpr const char* kRecordFile = "record.ini";
}  // namespace

WebGame::WebGame(WebIniStore& store)
    : store_(store),
      runtime_(Facilities{sound_, banner_, store_}),
      input_(runtime_, [this](const DialogPicture& dialog, Point point) {
        return pegleap::dialogButtonAt(painter_.layOutDialog(dialog), point);
      }) {
  // A save ends after the game went on, so the browser tells of its failure (or of the damaged
  // record it set aside) itself, as soon as no dialog is open.
  // The player's record of games (record.ini) is counted at a game's first jump: a save of it
  // that fails is not told in the middle of the game, and keeps no result of the player's.
  store_.onSaveFailed = [this](const std::string& fileName) {
    if (fileName != kRecordFile) notices_.emplace_back(kNotSavedMessage);
  };
  store_.onSetAside = [this](const std::string& name) {
    const bool record = name.rfind(kRecordFile, 0) == 0;
    notices_.emplace_back(record ? kRecordSetAsideMessage : kSetAsideMessage);
  };
  store_.onChanged = [this] { runtime_.storeChanged(); };
  // Nothing reaches the screen while a save is made durable: the game waits for it.
  input_.holdWhile([this] { return holdingForASave(); });
  game_ = makeGame(runtime_);
}

void WebGame::setScale(double scale) {
  painter_.setScale(scale);
  paintedVersion_.reset();
  paintedBackdrop_.reset();
}

// The results and the settings are made durable before anything new is shown. The record of
// games is not waited for: it is saved at every game's first jump, and that jump would otherwise
// show only once the browser had made its record durable.
bool WebGame::holdingForASave() const {
  return store_.savePendingBesides(kRecordFile);
}

bool WebGame::paused() const {
  return runtime_.ended() || runtime_.dialogOpen() || holdingForASave();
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
  if (!paused()) input_.deliverWaiting();
  if (!paused() && runtime_.wantsFrames()) {
    for (long due = clock_.take(nowMs); due > 0 && !paused(); --due) runtime_.runFrame();
  }
  const bool running = !paused() && runtime_.wantsFrames();
  if (!running) clock_.stop();
  // Nothing new is shown while a save is being made durable: the result message, which the game
  // opens right after it records the result, shows only once the result is kept, so a page
  // killed while the message shows has kept it. A save takes milliseconds.
  if (holdingForASave()) return {false, runtime_.ended(), false, false, false};
  // A preview on the screen is followed by the full picture, changed or not.
  bool painted = true;
  if (paintedVersion_ != runtime_.pictureVersion() || painter_.previewing()) painted = repaint();
  return {running, runtime_.ended(), painter_.previewing(), !painted,
          std::exchange(newScreen_, false)};
}

bool WebGame::repaint() {
  const Picture picture = runtime_.picture();
  if (!painter_.paint(picture)) {
    // Painted once the art it shows is awake, whatever the picture then.
    paintedVersion_.reset();
    return false;
  }
  paintedVersion_ = runtime_.pictureVersion();
  if (paintedBackdrop_ != picture.backdrop) newScreen_ = true;
  paintedBackdrop_ = picture.backdrop;
  if (std::optional<std::string> said = announcer_.next(picture)) announcement_ = std::move(said);
  return true;
}

}  // namespace pegleap::web
