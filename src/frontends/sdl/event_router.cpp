// Input reaches the game the moment it arrives; while a dialog is open it goes to the dialog and
// nothing reaches the screen under it.
#include "frontends/sdl/event_router.hpp"

#include <algorithm>

#include "frontends/sdl/dialog_drawer.hpp"
#include "frontends/sdl/input.hpp"

namespace pegleap::sdl {

namespace {

bool changesTheWindow(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
  }
}

// A handler may open one dialog after another; closing the window never waits on that.
constexpr int kMostDialogsInARow = 16;

}  // namespace

EventRouter::Outcome EventRouter::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    // An open dialog is dismissed first (no on a question), so the handler that opened it runs
    // to its end and nothing it would keep is lost; one it opens next is dismissed too.
    for (int i = 0; runtime_.dialogOpen() && i < kMostDialogsInARow; ++i) runtime_.dismissDialog();
    return Outcome::Quit;
  }
  if (isBackKeyPress(event)) {
    if (runtime_.dialogOpen()) {
      runtime_.dismissDialog();
    } else {
      runtime_.backKey();
    }
    return Outcome::Taken;
  }
  if (isEnterPress(event) && runtime_.dialogOpen()) {
    runtime_.answerDialog(0);
    return Outcome::Taken;
  }
  // Play by keyboard: Space or Enter presses at the cursor and releases there, in order with the
  // pointer's presses and releases; shortcuts and cursor keys go to the screen at once.
  if (!runtime_.dialogOpen()) {
    if (isSpaceDown(event) || isEnterPress(event)) {
      if (std::optional<Point> at = runtime_.cursorPoint()) {
        keyHeldAt_ = at;
        runtime_.press(*at);
      }
      return Outcome::Taken;
    }
    if (isPressKeyUp(event) && keyHeldAt_) {
      const Point at = *keyHeldAt_;
      keyHeldAt_.reset();
      runtime_.release(at);
      return Outcome::Taken;
    }
    if (std::optional<Command> command = keyCommand(event)) {
      runtime_.command(*command);
      return Outcome::Taken;
    }
  }
  // A held pointer moving only changes the picture: no handler runs, no frame is needed.
  if (std::optional<Point> moved = pointerMotion(event, window_, box_)) {
    if (!runtime_.dialogOpen()) runtime_.pointerMoved(*moved);
    return Outcome::Taken;
  }
  if (auto pointer = pointerEvent(event, window_, box_)) {
    if (runtime_.dialogOpen()) {
      toDialog(*pointer);
    } else if (pointer->type == PointerEvent::Type::Press) {
      runtime_.press(pointer->point);
    } else {
      runtime_.release(pointer->point);
    }
    return Outcome::Taken;
  }
  if (changesTheWindow(event)) return Outcome::WindowChanged;
  return Outcome::NotMine;
}

void EventRouter::toDialog(const PointerEvent& pointer) {
  const Picture picture = runtime_.picture();
  const std::optional<int> button = dialogButtonAt(text_, *picture.dialog, pointer.point);
  if (pointer.type == PointerEvent::Type::Press) {
    runtime_.pressDialog(button);
  } else {
    runtime_.releaseDialog(button);
  }
}

}  // namespace pegleap::sdl
