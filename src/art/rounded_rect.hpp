// A plain rounded rectangle with an edge line, painted straight in device pixels: the dialog's
// panel and buttons.
#pragma once

#include "art/art.hpp"

namespace pegleap::art {

// A `width` x `height` image (device pixels, at least 1 x 1) filled with `fill`, its corners
// rounded by `radius` and the last `edgeWidth` pixels inside its outline in `edge`.
Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Rgba8 fill,
                       Rgba8 edge);

}  // namespace pegleap::art
