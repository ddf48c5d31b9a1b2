// The rounded rectangle is the art's; this only turns SDL's colours into the art's.
#include "frontends/sdl/rounded_rect.hpp"

#include "art/dialog_look.hpp"
#include "frontends/sdl/canvas.hpp"

namespace pegleap::sdl {

art::Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Colour fill,
                            Colour edge) {
  return art::paintRoundedRect(width, height, radius, edgeWidth, {fill.r, fill.g, fill.b, fill.a},
                               {edge.r, edge.g, edge.b, edge.a});
}

}  // namespace pegleap::sdl
