// Turning SDL's mouse, touch and key events into the game's presses, releases and back key.
#pragma once

#include <SDL.h>

#include <optional>

#include "frontends/sdl/letterbox.hpp"
#include "platform/runtime.hpp"

namespace pegleap::sdl {

// A press or release in logical pixels, from the mouse's left button or a finger. Mouse events
// that SDL makes up from touches are skipped, so a touch is delivered once, as a touch.
std::optional<PointerEvent> pointerEvent(const SDL_Event& event, SDL_Window* window,
                                         const Letterbox& box);

// Backspace, Escape or the phone's back key going down; key repeats are not new presses.
bool isBackKeyPress(const SDL_Event& event);

// Enter, on the main keyboard or the keypad.
bool isEnterPress(const SDL_Event& event);

}  // namespace pegleap::sdl
