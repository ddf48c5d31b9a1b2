// A smooth rounded rectangle with an edge line, painted in device pixels for the dialogs.
#pragma once

#include "art/art.hpp"

namespace pegleap::sdl {

struct Colour;

art::Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Colour fill,
                            Colour edge);

}  // namespace pegleap::sdl
