// Drawing the portable picture of a screen: its backdrop, its items in order, then any dialog.
#pragma once

#include "frontends/sdl/canvas.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

// Draws the picture into the renderer's whole output, without presenting it.
void drawPicture(Canvas& canvas, const Picture& picture);

}  // namespace pegleap::sdl
