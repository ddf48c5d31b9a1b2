// The scene runtime: delivery order, deferred screen changes and timers.
#include "platform/runtime.hpp"

#include <cstdlib>
#include <deque>

namespace pegleap {

void Object::setPosition(Point position) {
  if (position == position_) return;
  position_ = position;
  if (runtime_ != nullptr) runtime_->markChanged();
}

void Object::setFrame(int frame) {
  if (frame == frame_) return;
  frame_ = frame;
  if (runtime_ != nullptr) runtime_->markChanged();
}

void Object::setTimer(int frames) {
  assert(frames >= 1 && "a timer runs for at least one frame");
  assert(runtime_ != nullptr && "a timer belongs to an object on a screen");
  timerDeadline_ = runtime_->timerStart() + frames;
}

bool Object::covers(Point point) const {
  const Size size = spriteSize(sprite_);
  if (size.w == 0 || size.h == 0) return false;
  const int left = position_.x - size.w / 2;
  const int top = position_.y - size.h / 2;
  // Half-open on the far side, so boxes of neighbours that touch never share a point.
  return point.x >= left && point.x < left + size.w && point.y >= top && point.y < top + size.h;
}

Runtime::~Runtime() = default;

void Runtime::addScreen(const std::string& name, std::function<void()> setUp, Scenery scenery) {
  screens_[name] = {std::move(setUp), std::move(scenery)};
}

void Runtime::switchTo(const std::string& name) {
  assert(hasScreen(name) && "every screen the game switches to is registered");
  pendingScreen_ = name;
  if (delivering_ == 0) settle();
}

void Runtime::restart() {
  switchTo(screenName_);
}

void Runtime::endGame() {
  pendingEnd_ = true;
  if (delivering_ == 0) settle();
}

void Runtime::place(std::unique_ptr<Object> object, Point position) {
  object->runtime_ = this;
  object->id_ = nextId_++;
  object->position_ = position;
  objects_.push_back(std::move(object));
  markChanged();
}

void Runtime::placeOverlay(std::unique_ptr<Overlay> overlay, Point position) {
  overlay->runtime_ = this;
  overlay->id_ = nextId_++;
  overlay->position_ = position;
  overlays_.push_back(std::move(overlay));
  markChanged();
}

void Runtime::reactivate(Object& object) {
  if (object.live_) return;
  object.live_ = true;
  markChanged();
}

void Runtime::deactivate(Object& object) {
  if (!object.live_) return;
  object.live_ = false;
  object.timerDeadline_.reset();
  markChanged();
}

int Runtime::liveCount() const {
  int count = 0;
  for (const auto& object : objects_) count += object->live_ ? 1 : 0;
  return count;
}

Object* Runtime::find(ObjectId id) const {
  for (const auto& object : objects_) {
    if (object->id_ == id) return object.get();
  }
  for (const auto& overlay : overlays_) {
    if (overlay->id_ == id) return overlay.get();
  }
  return nullptr;
}

template <class F>
void Runtime::forEachPresentOverlay(F&& visit) {
  std::vector<ObjectId> present;
  for (const auto& overlay : overlays_) present.push_back(overlay->id_);
  for (ObjectId id : present) {
    if (auto* overlay = dynamic_cast<Overlay*>(find(id))) visit(*overlay);
  }
}

void Runtime::tellOverlays(const PointerEvent& event) {
  // An overlay that the event made (a new screen's) was not there when it happened.
  forEachPresentOverlay([&](Overlay& overlay) { overlay.onPointer(event); });
}

PausedWork Runtime::work(std::vector<PointerEvent> input, bool backDown, bool timers) {
  // Who gets an event is decided once, before any handler runs: objects created by a handler do
  // not get it, and objects deactivated by one no longer do. A handler that opens a dialog leaves
  // the rest of the delivery to wait for the answer; its switch or restart takes effect when the
  // whole delivery is complete. Overlays under the pointer get it after the screen's objects.
  auto targetsOf = [this](std::optional<Point> point) {
    std::vector<ObjectId> targets;
    for (const auto& overlay : overlays_) {
      if (overlay->capturesInput()) return std::vector<ObjectId>{overlay->id_};
    }
    for (const auto& object : objects_) {
      if (object->live_ && (!point || object->covers(*point))) targets.push_back(object->id_);
    }
    if (point) {
      for (const auto& overlay : overlays_) {
        if (overlay->covers(*point)) targets.push_back(overlay->id_);
      }
    }
    return targets;
  };
  // The frame's deliveries in order: its presses and releases, then the back key if it is down.
  // A delivery without a pointer is the back key's.
  std::deque<std::optional<PointerEvent>> deliveries(input.begin(), input.end());
  if (backDown) deliveries.emplace_back(std::nullopt);
  while (!deliveries.empty()) {
    if (ended_) co_return;
    const std::optional<PointerEvent> pointer = deliveries.front();
    deliveries.pop_front();
    if (pointer && pointer->type == PointerEvent::Type::Move) {
      tellOverlays(*pointer);
      continue;
    }
    void (Object::*handler)() = !pointer                                     ? &Object::onBackKey
                                : pointer->type == PointerEvent::Type::Press ? &Object::onPress
                                                                             : &Object::onRelease;
    ++delivering_;
    for (ObjectId id : targetsOf(pointer ? std::optional<Point>(pointer->point) : std::nullopt)) {
      Object* target = find(id);
      if (target != nullptr && target->live_) (target->*handler)();
      while (dialog_) co_await std::suspend_always{};
    }
    if (pointer) tellOverlays(*pointer);
    --delivering_;
    settle();
    // An on-screen back button asked for the back key: its handlers run now, before the next
    // event, exactly as a press of the key would run them.
    if (backAsked_) {
      backAsked_ = false;
      deliveries.emplace_front(std::nullopt);
    }
  }
  if (!timers) co_return;
  // Timers that run out together fire in the order of their objects' creation. Each handler is
  // a delivery of its own, so a screen change asked for by one discards the objects whose
  // timers have not fired yet, and they never do.
  std::vector<ObjectId> due;
  for (const auto& object : objects_) {
    if (object->live_ && object->timerDeadline_ == frame_) due.push_back(object->id_);
  }
  for (ObjectId id : due) {
    if (ended_) co_return;
    Object* target = find(id);
    if (target == nullptr || !target->live_ || target->timerDeadline_ != frame_) continue;
    target->timerDeadline_.reset();
    ++delivering_;
    target->onTimer();
    while (dialog_) co_await std::suspend_always{};
    --delivering_;
    settle();
  }
  if (ended_) co_return;
  // The overlays' own frame work (an animation's next step, a look at an open question) comes
  // last and asks for nothing: no handler runs, no effect is made.
  bool animating = false;
  for (const auto& overlay : overlays_) {
    overlay->onFrame();
    animating = animating || overlay->animating();
  }
  if (animating) markChanged();
  co_return;
}

void Runtime::start(std::vector<PointerEvent> input, bool backDown, bool timers) {
  // Nothing reaches the objects while a dialog is open; the frontend hands its input to the
  // dialog instead.
  if (ended_ || dialog_ || paused_.waiting()) return;
  paused_ = work(std::move(input), backDown, timers);
  while (paused_.waiting() && dialog_ && dialogServer_ != nullptr) {
    answerDialog(dialogServer_->answer(dialog_->picture));
  }
}

void Runtime::press(Point point) {
  start({{PointerEvent::Type::Press, point}}, false, false);
}

void Runtime::release(Point point) {
  start({{PointerEvent::Type::Release, point}}, false, false);
}

void Runtime::backKey() {
  start({}, true, false);
}

void Runtime::runFrame(std::span<const PointerEvent> input, bool backDown) {
  if (ended_ || dialog_ || paused_.waiting()) return;
  ++frame_;
  insideFrame_ = true;
  start({input.begin(), input.end()}, backDown, true);
  insideFrame_ = false;
}

bool Runtime::wantsFrames() const {
  if (ended_ || dialog_) return false;
  for (const auto& object : objects_) {
    if (object->live_ && object->timerDeadline_) return true;
  }
  for (const auto& overlay : overlays_) {
    if (overlay->needsFrames()) return true;
  }
  return false;
}

void Runtime::pointerMoved(Point point) {
  if (ended_ || dialog_ || paused_.waiting()) return;
  tellOverlays({PointerEvent::Type::Move, point});
}

void Runtime::command(Command command) {
  if (ended_ || dialog_ || paused_.waiting()) return;
  ++delivering_;
  forEachPresentOverlay([&](Overlay& overlay) {
    overlay.onCommand(command);
    assert(!dialog_ && "a command opens no dialog");
  });
  --delivering_;
  settle();
}

void Runtime::storeChanged() {
  if (ended_) return;
  forEachPresentOverlay([](Overlay& overlay) { overlay.onStoreChanged(); });
  markChanged();
}

std::optional<Point> Runtime::cursorPoint() const {
  for (const auto& overlay : overlays_) {
    if (std::optional<Point> point = overlay->cursor()) return point;
  }
  return std::nullopt;
}

// --- Dialogs ---------------------------------------------------------------------------------

void Runtime::open(OpenDialog dialog) {
  assert(!dialog_ && "a handler opens one dialog at a time");
  dialog_ = std::move(dialog);
  markChanged();
  // Outside any delivery (a frontend's notice) the server answers at once; inside one, the
  // delivery's own loop serves it once the handler has returned.
  if (!paused_.waiting() && delivering_ == 0 && dialogServer_ != nullptr) {
    answerDialog(dialogServer_->answer(dialog_->picture));
  }
}

void Runtime::message(const std::string& text, std::function<void()> then) {
  open({messageDialog(text), 0, [then = std::move(then)](int) {
          if (then) then();
        }});
}

void Runtime::ask(const std::string& text, std::function<void(bool yes)> then) {
  open({questionDialog(text), 1, [then = std::move(then)](int button) {
          if (then) then(button == 0);
        }});
}

void Runtime::pressDialog(std::optional<int> button) {
  if (!dialog_ || dialog_->picture.held == button) return;
  dialog_->picture.held = button;
  markChanged();
}

void Runtime::releaseDialog(std::optional<int> button) {
  if (!dialog_) return;
  const std::optional<int> held = dialog_->picture.held;
  pressDialog(std::nullopt);
  // The release of the very press that opened the dialog chooses nothing: it was never pressed.
  if (held && held == button) answerDialog(*held);
}

void Runtime::answerDialog(int button) {
  if (!dialog_) return;
  const int count = static_cast<int>(dialog_->picture.buttons.size());
  if (button < 0 || button >= count) return;
  std::function<void(int)> then = std::move(dialog_->then);
  dialog_.reset();
  markChanged();
  then(button);
  // The continuation may have opened the next dialog; otherwise the delivery goes on.
  if (!dialog_) paused_.resume();
}

void Runtime::dismissDialog() {
  if (dialog_) answerDialog(dialog_->dismissed);
}

// --- The picture -----------------------------------------------------------------------------

void Object::paint(Picture& picture) const {
  if (sprite_ != Sprite::None) picture.add(SpriteItem{sprite_, frame_, position_});
}

Picture Runtime::picture(bool withOverlays) const {
  Picture picture;
  paintingOverlays_ = withOverlays;
  if (auto screen = screens_.find(screenName_);
      screen != screens_.end() && screen->second.scenery) {
    screen->second.scenery(picture);
  }
  for (const auto& object : objects_) {
    if (object->live_) object->paint(picture);
  }
  if (withOverlays) {
    for (const auto& overlay : overlays_) overlay->paint(picture);
  }
  paintingOverlays_ = true;
  // The banner lies over everything but a dialog.
  if (banner_.shown()) picture.add(BannerItem{banner_.area(), banner_.label(), kBannerTextStyle});
  if (dialog_) picture.dialog = dialog_->picture;
  return picture;
}

void Runtime::settle() {
  if (delivering_ != 0) return;
  if (pendingEnd_) {
    pendingEnd_ = false;
    pendingScreen_.reset();
    ended_ = true;
    markChanged();
    if (onGameEnded) onGameEnded();
    return;
  }
  if (pendingScreen_) {
    std::string name = std::move(*pendingScreen_);
    pendingScreen_.reset();
    enter(name);
  }
}

void Runtime::enter(const std::string& name) {
  overlays_.clear();
  objects_.clear();
  backAsked_ = false;
  screenName_ = name;
  markChanged();
  if (onScreenEntered) onScreenEntered(name);
  ++delivering_;
  if (preamble_) preamble_();
  screens_.at(name).setUp();
  --delivering_;
  settle();
}

}  // namespace pegleap
