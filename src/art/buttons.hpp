// The game's push buttons and page arrows, painted without their captions.
#pragma once

#include "art/art.hpp"

namespace pegleap::art {

// Play, Info, Exit, Restart, GoChooseBoard, GoMainMenu, ArrowLeft and ArrowRight.
Image paintButton(Sprite sprite, double scale);

// Undo and Redo (frame 0 enabled, 1 with nothing to do), Hint, Back, and SoundToggle (frame 0
// on, 1 off).
Image paintControl(Sprite sprite, int frame, double scale);

}  // namespace pegleap::art
