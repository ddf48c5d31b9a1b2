// Mouse positions come in window coordinates and touches in fractions of the window; both are
// taken to the renderer's real pixels first, then through the letterbox.
#include "frontends/sdl/input.hpp"

#include <algorithm>

namespace pegleap::sdl {

namespace {

// Turns single SDL events into pointer presses, releases and moves, commands and key checks.
// Nothing is remembered between calls, so a key's meaning also depends on which check the caller
// tries first. Mouse and touch positions both end in Letterbox::logical, so callers see one
// coordinate system. The helper below calls everything but the two down events a release, so
// pointerEvent lets only button and finger events reach it.
PointerEvent::Type typeOf(Uint32 eventType) {
  return eventType == SDL_MOUSEBUTTONDOWN || eventType == SDL_FINGERDOWN
             ? PointerEvent::Type::Press
             : PointerEvent::Type::Release;
}

Point windowToLogical(int x, int y, SDL_Window* window, const Letterbox& box) {
  int windowWidth = box.outputWidth;
  int windowHeight = box.outputHeight;
  // Without a window the output size stands in and the scale is 1. With an output 1600 wide and a
  // window 800 wide, sx is 2, so x = 100 becomes pixel 200. The max below keeps a zero size from
  // dividing.
  if (window != nullptr) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const double sx = static_cast<double>(box.outputWidth) / std::max(windowWidth, 1);
  const double sy = static_cast<double>(box.outputHeight) / std::max(windowHeight, 1);
  return box.logical(x * sx, y * sy);
}

}  // namespace

std::optional<Point> pointerMotion(const SDL_Event& event, SDL_Window* window,
                                   const Letterbox& box) {
  if (event.type == SDL_MOUSEMOTION) {
    // SDL can also report a touch as mouse events under SDL_TOUCH_MOUSEID; these are dropped
    // because the finger events already tell of it. Moves without the left button held are
    // ignored.
    if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) {
      return std::nullopt;
    }
    return windowToLogical(event.motion.x, event.motion.y, window, box);
  }
  if (event.type == SDL_FINGERMOTION) {
    return box.logical(event.tfinger.x * box.outputWidth, event.tfinger.y * box.outputHeight);
  }
  return std::nullopt;
}

std::optional<Command> keyCommand(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return std::nullopt;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool control = (event.key.keysym.mod & KMOD_CTRL) != 0;
  const bool arrow = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
  if (event.key.repeat != 0 && !arrow) return std::nullopt;
  switch (key) {
    case SDLK_z: return control ? std::optional(Command::Undo) : std::nullopt;
    case SDLK_y: return control ? std::optional(Command::Redo) : std::nullopt;
    case SDLK_u: return control ? std::nullopt : std::optional(Command::Undo);
    case SDLK_r: return control ? std::nullopt : std::optional(Command::Redo);
    case SDLK_h: return control ? std::nullopt : std::optional(Command::Hint);
    case SDLK_s: return control ? std::nullopt : std::optional(Command::ShowMe);
    case SDLK_d: return control ? std::nullopt : std::optional(Command::DailyPuzzle);
    case SDLK_m: return control ? std::nullopt : std::optional(Command::MyRecord);
    case SDLK_LEFT: return Command::CursorLeft;
    case SDLK_RIGHT: return Command::CursorRight;
    case SDLK_UP: return Command::CursorUp;
    case SDLK_DOWN: return Command::CursorDown;
    default: return std::nullopt;
  }
}

bool isSpaceDown(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
         event.key.keysym.scancode == SDL_SCANCODE_SPACE;
}

// Covers the same keys as isSpaceDown and isEnterPress together, so a press that
// EventRouter::handle began with one of them finds its release. A key added there is needed here
// too.
bool isPressKeyUp(const SDL_Event& event) {
  if (event.type != SDL_KEYUP) return false;
  const SDL_Scancode code = event.key.keysym.scancode;
  return code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_RETURN ||
         code == SDL_SCANCODE_RETURN2 || code == SDL_SCANCODE_KP_ENTER;
}

std::optional<PointerEvent> pointerEvent(const SDL_Event& event, SDL_Window* window,
                                         const Letterbox& box) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
      }
      return PointerEvent{typeOf(event.type),
                          windowToLogical(event.button.x, event.button.y, window, box)};
    }
    // Touch positions are fractions of the window, so the output size alone scales them: 0.5 of
    // 1600 is pixel 800.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return PointerEvent{typeOf(event.type), box.logical(event.tfinger.x * box.outputWidth,
                                                          event.tfinger.y * box.outputHeight)};
    default: return std::nullopt;
  }
}

// Repeats don't count, so holding the key goes back one step only.
bool isBackKeyPress(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  const SDL_Scancode code = event.key.keysym.scancode;
  return code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_ESCAPE ||
         code == SDL_SCANCODE_AC_BACK || event.key.keysym.sym == SDLK_AC_BACK;
}

bool isEnterPress(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  const SDL_Scancode code = event.key.keysym.scancode;
  return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_RETURN2 ||
         code == SDL_SCANCODE_KP_ENTER;
}

}  // namespace pegleap::sdl
