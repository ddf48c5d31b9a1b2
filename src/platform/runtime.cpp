// The scene runtime: delivery order, deferred screen changes and timers.
#include "platform/runtime.hpp"

#include <cstdlib>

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
  timerDeadline_ = runtime_->frameNumber() + frames;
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

void Runtime::addScreen(const std::string& name, std::function<void()> setUp) {
  screens_[name] = std::move(setUp);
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

void Runtime::deliver(Point point, void (Object::*handler)()) {
  if (ended_) return;
  // Who is under the pointer is decided once, before any handler runs: objects created by a
  // handler do not get this event, and objects deactivated by one no longer do.
  std::vector<Object*> targets;
  for (const auto& object : objects_) {
    if (object->live_ && object->covers(point)) targets.push_back(object.get());
  }
  ++delivering_;
  for (Object* target : targets) {
    if (target->live_) (target->*handler)();
  }
  --delivering_;
  settle();
}

void Runtime::press(Point point) {
  deliver(point, &Object::onPress);
}

void Runtime::release(Point point) {
  deliver(point, &Object::onRelease);
}

void Runtime::backKey() {
  if (ended_) return;
  std::vector<Object*> targets;
  for (const auto& object : objects_) {
    if (object->live_) targets.push_back(object.get());
  }
  ++delivering_;
  for (Object* target : targets) {
    if (target->live_) target->onBackKey();
  }
  --delivering_;
  settle();
}

void Runtime::runFrame(std::span<const PointerEvent> input, bool backDown) {
  if (ended_) return;
  ++frame_;
  for (const PointerEvent& event : input) {
    if (event.type == PointerEvent::Type::Press) {
      press(event.point);
    } else {
      release(event.point);
    }
  }
  if (backDown) backKey();
  runTimers();
}

void Runtime::runTimers() {
  // Timers that run out together fire in the order of their objects' creation. Each handler is
  // a delivery of its own, so a screen change asked for by one discards the objects whose
  // timers have not fired yet, and they never do.
  std::vector<ObjectId> due;
  for (const auto& object : objects_) {
    if (object->live_ && object->timerDeadline_ == frame_) due.push_back(object->id_);
  }
  for (ObjectId id : due) {
    if (ended_) return;
    Object* target = nullptr;
    for (const auto& object : objects_) {
      if (object->id_ == id) target = object.get();
    }
    if (target == nullptr || !target->live_ || target->timerDeadline_ != frame_) continue;
    target->timerDeadline_.reset();
    ++delivering_;
    target->onTimer();
    --delivering_;
    settle();
  }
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
  objects_.clear();
  screenName_ = name;
  markChanged();
  if (onScreenEntered) onScreenEntered(name);
  ++delivering_;
  if (preamble_) preamble_();
  screens_.at(name)();
  --delivering_;
  settle();
}

}  // namespace pegleap
