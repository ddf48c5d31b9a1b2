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

// A held mouse button or a finger moving, in logical pixels: for the picture only.
std::optional<Point> pointerMotion(const SDL_Event& event, SDL_Window* window,
                                   const Letterbox& box);

// The keyboard's shortcuts and cursor keys: Ctrl+Z or U undo, Ctrl+Y or R redo, H a hint, the
// arrows move the cursor. Key repeats count, so a held arrow runs along a row.
std::optional<Command> keyCommand(const SDL_Event& event);

// Space going down or up: a press or release at the cursor. Enter goes down as a press too when
// no dialog is open (isEnterPress).
bool isSpaceDown(const SDL_Event& event);
bool isPressKeyUp(const SDL_Event& event);

// Backspace, Escape or the phone's back key going down; key repeats are not new presses.
bool isBackKeyPress(const SDL_Event& event);

// Enter, on the main keyboard or the keypad.
bool isEnterPress(const SDL_Event& event);

}  // namespace pegleap::sdl
