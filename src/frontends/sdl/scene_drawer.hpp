// Drawing the portable picture of a screen: its backdrop, its items in order, then any dialog.
#pragma once

#include "frontends/sdl/canvas.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

// Draws the picture into the renderer's whole output, without presenting it.
void drawPicture(Canvas& canvas, const Picture& picture);

// The same, given the picture the output shows now (null when it is unknown, after a resize say):
// a dialog that opens over it is drawn straight over those pixels when the output keeps them
// from one frame to the next, since they are exactly what would be drawn under it again.
void drawPicture(Canvas& canvas, const Picture& picture, const Picture* shown);

// Whether a picture is another's with a dialog opened over it: the same backdrop and items.
bool opensDialogOver(const Picture& picture, const Picture& shown);

}  // namespace pegleap::sdl
