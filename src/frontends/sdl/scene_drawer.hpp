// Drawing one screen of the game: its backdrop, its live objects, their captions, and the banner.
#pragma once

#include <vector>

#include "art/art.hpp"
#include "frontends/sdl/canvas.hpp"
#include "platform/runtime.hpp"

namespace pegleap::sdl {

// The backdrop that a screen is drawn on, by the screen's name.
art::Backdrop backdropFor(const std::string& screenName);

// The lines of text that the main menu shows, so that they can be rendered ahead.
std::vector<TextLine> mainMenuLines();

// Draws the live screen into the renderer's whole output, without presenting it.
void drawScene(Canvas& canvas, const Runtime& runtime, bool bannerShown);

// The colour of the letterbox bars around the canvas.
inline constexpr Colour kLetterboxColour{14, 24, 24, 255};

}  // namespace pegleap::sdl
