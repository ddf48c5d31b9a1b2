// Where each SDL event goes: the game's input router (the open dialog, or the screen at once),
// or back to the loop.
#pragma once

#include <SDL.h>

#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/text.hpp"
#include "platform/input_router.hpp"
#include "platform/runtime.hpp"

namespace pegleap::sdl {

class EventRouter {
 public:
  // The letterbox is read at each event, so it may change after the router is made.
  EventRouter(Runtime& runtime, Text& text, SDL_Window* window, const Letterbox& box);

  // What an event means for the main loop, once the router has taken what it needs.
  enum class Outcome { Taken, WindowChanged, Quit, NotMine };
  Outcome handle(const SDL_Event& event);

 private:
  InputRouter input_;
  SDL_Window* window_;
  const Letterbox& box_;
};

}  // namespace pegleap::sdl
