// SDL's events as the game's input, routed by the portable input router: to the open dialog, or
// to the screen the moment it arrives.
#include "frontends/sdl/event_router.hpp"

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

}  // namespace

EventRouter::EventRouter(Runtime& runtime, Text& text, SDL_Window* window, const Letterbox& box)
    : input_(runtime, [&text](const DialogPicture& dialog,
                              Point point) { return dialogButtonAt(text, dialog, point); }),
      window_(window),
      box_(box) {}

EventRouter::Outcome EventRouter::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    input_.closeWindow();
    return Outcome::Quit;
  }
  if (isBackKeyPress(event)) {
    input_.backKey();
    return Outcome::Taken;
  }
  // Play by keyboard: Space or Enter presses at the cursor and releases there (Enter answers a
  // dialog instead); shortcuts and cursor keys go to the screen.
  if (isEnterPress(event)) {
    input_.enterKey();
    return Outcome::Taken;
  }
  if (isSpaceDown(event)) {
    input_.spaceKey();
    return Outcome::Taken;
  }
  if (isPressKeyUp(event)) {
    input_.pressKeyUp();
    return Outcome::Taken;
  }
  if (std::optional<Command> command = keyCommand(event)) {
    input_.command(*command);
    return Outcome::Taken;
  }
  if (std::optional<Point> moved = pointerMotion(event, window_, box_)) {
    input_.move(*moved);
    return Outcome::Taken;
  }
  if (auto pointer = pointerEvent(event, window_, box_)) {
    if (pointer->type == PointerEvent::Type::Press) {
      input_.press(pointer->point);
    } else {
      input_.release(pointer->point);
    }
    return Outcome::Taken;
  }
  if (changesTheWindow(event)) return Outcome::WindowChanged;
  return Outcome::NotMine;
}

}  // namespace pegleap::sdl
