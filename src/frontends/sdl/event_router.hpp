// Where each SDL event goes: the game, at once, the open dialog, or the loop.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/text.hpp"
#include "platform/runtime.hpp"

namespace pegleap::sdl {

class EventRouter {
 public:
  // The letterbox is read at each event, so it may change after the router is made.
  EventRouter(Runtime& runtime, Text& text, SDL_Window* window, const Letterbox& box)
      : runtime_(runtime), text_(text), window_(window), box_(box) {
    runtime_.setInputBetweenFrames(true);
  }

  // What an event means for the main loop, once the router has taken what it needs.
  enum class Outcome { Taken, WindowChanged, Quit, NotMine };
  Outcome handle(const SDL_Event& event);

 private:
  void toDialog(const PointerEvent& pointer);

  Runtime& runtime_;
  Text& text_;
  SDL_Window* window_;
  const Letterbox& box_;
  std::optional<Point> keyHeldAt_;  // where Space or Enter pressed, to release it there
};

}  // namespace pegleap::sdl
