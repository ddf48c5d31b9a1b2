// The game's push buttons and page arrows, painted without their captions.
#pragma once

#include "art/art.hpp"

namespace pegleap::art {

// Play, Info, Exit, Restart, GoChooseBoard, GoMainMenu, ArrowLeft and ArrowRight.
Image paintButton(Sprite sprite, double scale);

}  // namespace pegleap::art
