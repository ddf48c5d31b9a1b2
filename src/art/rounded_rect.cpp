// The rounded rectangle's coverage comes from its distance field, so its corners stay smooth.
#include "art/rounded_rect.hpp"

#include <algorithm>
#include <cmath>

namespace pegleap::art {

Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Rgba8 fill,
                       Rgba8 edge) {
  Image image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  const double halfW = image.width / 2.0;
  const double halfH = image.height / 2.0;
  radius = std::clamp(radius, 0.0, std::min(halfW, halfH));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Signed distance from the outline: negative inside.
      const double px = std::abs(x + 0.5 - halfW) - (halfW - radius);
      const double py = std::abs(y + 0.5 - halfH) - (halfH - radius);
      const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0));
      const double distance = outside + std::min(std::max(px, py), 0.0) - radius;
      const double cover = std::clamp(0.5 - distance, 0.0, 1.0);
      if (cover <= 0) continue;
      // Within edgeWidth of the outline the edge colour shows, blended smoothly into the fill.
      const double edgeMix = std::clamp(distance + edgeWidth + 0.5, 0.0, 1.0);
      auto mix = [&](std::uint8_t a, std::uint8_t b) { return a + (b - a) * edgeMix; };
      std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(std::lround(mix(fill.r, edge.r)));
      pixel[1] = static_cast<std::uint8_t>(std::lround(mix(fill.g, edge.g)));
      pixel[2] = static_cast<std::uint8_t>(std::lround(mix(fill.b, edge.b)));
      pixel[3] = static_cast<std::uint8_t>(std::lround(mix(fill.a, edge.a) * cover));
    }
  }
  return image;
}

}  // namespace pegleap::art
