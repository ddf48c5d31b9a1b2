// Where each SDL event goes: the game's input for the next frame, the open dialog, or the loop.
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
      : runtime_(runtime), text_(text), window_(window), box_(box) {}

  // What an event means for the main loop, once the router has taken what it needs.
  enum class Outcome { Taken, WindowChanged, Quit, NotMine };
  Outcome handle(const SDL_Event& event);

  // The presses and releases gathered since the last frame, and one press of the back key: each
  // press is down in exactly one frame, even two in quick succession.
  bool inputWaiting() const { return !input_.empty() || backPresses_ > 0; }
  // Whether a press, a release or the back key waits (not only a pointer's moves).
  bool pressWaiting() const;
  std::vector<PointerEvent> takeInput() { return std::exchange(input_, {}); }
  bool takeBackPress();

 private:
  void toDialog(const PointerEvent& pointer);

  Runtime& runtime_;
  Text& text_;
  SDL_Window* window_;
  const Letterbox& box_;
  std::vector<PointerEvent> input_;
  int backPresses_ = 0;
  std::optional<Point> keyHeldAt_;  // where Space or Enter pressed, to release it there
};

}  // namespace pegleap::sdl
