// The surfaces the art is painted with: the teal felt of the background and honey wood.
#pragma once

#include <cstdint>

#include "art/raster.hpp"

namespace pegleap::art {

// A soft pool of warm light laid over the felt (strength 0: none).
struct Glow {
  float cx = 0, cy = 0, rx = 1, ry = 1, strength = 0;
};

// Covers the whole canvas with the felt that lies behind everything of a picture of `width` x
// `height` logical pixels: lighter where the eye rests (about the board's centre), darker
// towards the edges, softly mottled, with a fine speckle of one value per device pixel. The
// canvas's top left corner lies at `origin` of the picture: a canvas beyond the picture's edges
// (a taller phone's screen above and below it) carries on the same felt.
struct FeltOrigin {
  float x = 0, y = 0;
};
void paintFelt(Raster& canvas, float width, float height, Glow glow = {}, FeltOrigin origin = {});

// Honey-coloured wood with its grain running across: long wavy rings and fine fibres, for the
// area `box`. `grain` scales the pattern down for the miniatures, so that a small board looks
// like the big one.
class Wood {
 public:
  // `pixel` is the logical size of a device pixel: the smooth part is never sampled finer.
  Wood(Box box, float grain, std::uint32_t seed, float pixel = 1.0f);
  Colour operator()(float x, float y) const;

 private:
  SampledField<2> smooth_;  // the rings' slow wander and the wood's tone
  float grain_;
  std::uint32_t seed_;
};

}  // namespace pegleap::art
