// Mouse positions come in window coordinates and touches in fractions of the window; both are
// taken to the renderer's real pixels first, then through the letterbox.
#include "frontends/sdl/input.hpp"

#include <algorithm>

namespace pegleap::sdl {

namespace {

PointerEvent::Type typeOf(Uint32 eventType) {
  return eventType == SDL_MOUSEBUTTONDOWN || eventType == SDL_FINGERDOWN
             ? PointerEvent::Type::Press
             : PointerEvent::Type::Release;
}

}  // namespace

std::optional<PointerEvent> pointerEvent(const SDL_Event& event, SDL_Window* window,
                                         const Letterbox& box) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
      }
      int windowWidth = box.outputWidth;
      int windowHeight = box.outputHeight;
      if (window != nullptr) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
      const double sx = static_cast<double>(box.outputWidth) / std::max(windowWidth, 1);
      const double sy = static_cast<double>(box.outputHeight) / std::max(windowHeight, 1);
      return PointerEvent{typeOf(event.type),
                          box.logical(event.button.x * sx, event.button.y * sy)};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return PointerEvent{typeOf(event.type), box.logical(event.tfinger.x * box.outputWidth,
                                                          event.tfinger.y * box.outputHeight)};
    default: return std::nullopt;
  }
}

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
