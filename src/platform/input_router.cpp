// The routing of input between an open dialog and the screen.
#include "platform/input_router.hpp"

#include <utility>

namespace pegleap {

namespace {
// A handler may open one dialog after another; closing the window never waits on that.
constexpr int kMostDialogsInARow = 16;
}  // namespace

InputRouter::InputRouter(Runtime& runtime, DialogButtonAt buttonAt)
    : runtime_(runtime), buttonAt_(std::move(buttonAt)) {
  // Input comes between frames, and belongs to the frame that comes next.
  runtime_.setInputBetweenFrames(true);
}

std::optional<int> InputRouter::dialogButtonAt(Point point) const {
  const DialogPicture* dialog = runtime_.dialogPicture();
  if (dialog == nullptr || !buttonAt_) return std::nullopt;
  return buttonAt_(*dialog, point);
}

void InputRouter::toScreen(const PointerEvent& pointer) {
  if (holding()) {
    waiting_.push_back({pointer});
  } else if (pointer.type == PointerEvent::Type::Press) {
    runtime_.press(pointer.point);
  } else {
    runtime_.release(pointer.point);
  }
}

void InputRouter::press(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.pressDialog(dialogButtonAt(point));
  } else {
    toScreen({PointerEvent::Type::Press, point});
  }
}

void InputRouter::release(Point point) {
  if (runtime_.dialogOpen()) {
    runtime_.releaseDialog(dialogButtonAt(point));
  } else {
    toScreen({PointerEvent::Type::Release, point});
  }
}

void InputRouter::move(Point point) {
  // A held pointer's move only changes the picture (a dragged peg): no handler runs.
  if (!runtime_.dialogOpen()) runtime_.pointerMoved(point);
}

void InputRouter::backKey() {
  if (runtime_.dialogOpen()) {
    runtime_.dismissDialog();
  } else if (holding()) {
    waiting_.push_back({std::nullopt});
  } else {
    runtime_.backKey();
  }
}

void InputRouter::enterKey() {
  if (runtime_.dialogOpen()) {
    runtime_.answerDialog(0);
  } else {
    spaceKey();
  }
}

void InputRouter::spaceKey() {
  if (runtime_.dialogOpen() || keyHeldAt_) return;
  if (std::optional<Point> at = runtime_.cursorPoint()) {
    keyHeldAt_ = at;
    toScreen({PointerEvent::Type::Press, *at});
  }
}

void InputRouter::pressKeyUp() {
  if (!keyHeldAt_) return;
  const Point at = *keyHeldAt_;
  keyHeldAt_.reset();
  toScreen({PointerEvent::Type::Release, at});
}

void InputRouter::command(Command command) {
  if (!runtime_.dialogOpen()) runtime_.command(command);
}

void InputRouter::closeWindow() {
  for (int i = 0; runtime_.dialogOpen() && i < kMostDialogsInARow; ++i) runtime_.dismissDialog();
}

void InputRouter::deliverWaiting() {
  if (holding_ && holding_()) return;
  // In the order the player gave it; a press may open a dialog, and the rest then goes to it.
  std::vector<Waiting> input = std::exchange(waiting_, {});
  for (const Waiting& waiting : input) {
    if (!waiting.pointer) {
      backKey();
    } else if (waiting.pointer->type == PointerEvent::Type::Press) {
      press(waiting.pointer->point);
    } else {
      release(waiting.pointer->point);
    }
  }
}

}  // namespace pegleap
