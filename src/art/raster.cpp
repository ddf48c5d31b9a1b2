// Gradients, noise and the raster's set-up and finish.
#include "art/raster.hpp"

#include <cassert>

namespace pegleap::art {

Gradient::Gradient(std::initializer_list<Stop> stops) {
  assert(stops.size() >= 1 && stops.size() <= stops_.size() && "a gradient takes 1 to 8 stops");
  for (const Stop& stop : stops) stops_[count_++] = stop;
  // Read at every pixel of a shape: the divisions are done once here.
  for (int i = 1; i < count_; ++i) {
    const float span = stops_[i].t - stops_[i - 1].t;
    inverseSpan_[i] = span > 0 ? 1.0f / span : 0.0f;
  }
}

Colour Gradient::at(float t) const {
  if (t <= stops_[0].t) return stops_[0].colour;
  for (int i = 1; i < count_; ++i) {
    if (t <= stops_[i].t) {
      const float along = inverseSpan_[i] > 0 ? (t - stops_[i - 1].t) * inverseSpan_[i] : 1.0f;
      return mix(stops_[i - 1].colour, stops_[i].colour, along);
    }
  }
  return stops_[count_ - 1].colour;
}

float fractalNoise(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.03f;
    y *= 2.03f;
  }
  return sum / total;
}

Raster::Raster(float logicalWidth, float logicalHeight, double scale)
    : width_(std::max(1, static_cast<int>(std::lround(logicalWidth * scale)))),
      height_(std::max(1, static_cast<int>(std::lround(logicalHeight * scale)))),
      // Each axis maps exactly onto the rounded size, so that the picture's centre and edges
      // fall where the logical layout puts them.
      scaleX_(static_cast<float>(width_) / logicalWidth),
      scaleY_(static_cast<float>(height_) / logicalHeight),
      pixel_(2.0f / (scaleX_ + scaleY_)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {
  assert(scale > 0 && logicalWidth > 0 && logicalHeight > 0 && "a raster needs a positive size");
}

Image Raster::finish() && {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    const unsigned a = pixels_[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      pixels_[i + c] =
          static_cast<std::uint8_t>(std::min(255u, (pixels_[i + c] * 255u + a / 2) / a));
    }
  }
  return Image{width_, height_, std::move(pixels_)};
}

}  // namespace pegleap::art
