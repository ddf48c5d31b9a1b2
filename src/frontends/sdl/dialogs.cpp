// The dialog's own loop: it draws only when something changed and otherwise sleeps in SDL.
#include "frontends/sdl/dialogs.hpp"

#include "frontends/sdl/input.hpp"

namespace pegleap::sdl {

namespace {

constexpr int kOk = 0;
constexpr int kYes = 0;
constexpr int kNo = 1;

bool needsRedraw(const SDL_Event& event) {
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

void SdlDialogs::message(const std::string& text) {
  run({text, {"OK"}, std::nullopt}, kOk);
}

bool SdlDialogs::question(const std::string& text) {
  return run({text, {"Yes", "No"}, std::nullopt}, kNo) == kYes;
}

int SdlDialogs::run(DialogView view, int dismissed) {
  if (closeRequested_) return dismissed;
  ++closedCount_;  // counted up front, so that every way out below counts
  bool dirty = true;
  // A button is chosen by pressing and releasing on it, so the release of the very press that
  // opened the dialog chooses nothing.
  std::optional<int> pressed;
  for (;;) {
    if (dirty) {
      canvas_.refreshSize();
      host_.drawScreen();
      drawDialog(canvas_, view);
      SDL_RenderPresent(canvas_.renderer());
      dirty = false;
    }
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      SDL_Delay(10);  // SDL's queue failed; try again without spinning
      continue;
    }
    if (event.type == SDL_QUIT) {
      closeRequested_ = true;
      return dismissed;
    }
    if (isEnterPress(event)) return kOk;
    if (isBackKeyPress(event)) return dismissed;
    if (needsRedraw(event)) {
      dirty = true;
      continue;
    }
    if (auto pointer = pointerEvent(event, window_, canvas_.box())) {
      const std::optional<int> button = dialogButtonAt(canvas_.text(), view, pointer->point);
      if (pointer->type == PointerEvent::Type::Press) {
        pressed = button;
      } else {
        const std::optional<int> chosen = pressed && pressed == button ? button : std::nullopt;
        pressed.reset();
        if (chosen) return *chosen;
      }
      if (view.held != pressed) {
        view.held = pressed;
        dirty = true;
      }
      continue;
    }
    host_.passOn(event);
  }
}

}  // namespace pegleap::sdl
