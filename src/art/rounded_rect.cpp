// The rounded rectangle's coverage comes from its distance field, so its corners stay smooth.
#include "art/rounded_rect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pegleap::art {

namespace {

// The pixels of one rectangle, each from its distance to the outline.
class PixelPainter {
 public:
  PixelPainter(const Image& image, double radius, double edgeWidth, Rgba8 fill, Rgba8 edge)
      : halfW_(image.width / 2.0),
        radius_(radius),
        edgeWidth_(edgeWidth),
        fill_(fill),
        edge_(edge) {}

  // Signed distance of column x from the outline's straight part beside the corners' centres:
  // negative inside. `py` is the row's, from the straight part above and below them.
  double across(int x) const { return std::abs(x + 0.5 - halfW_) - (halfW_ - radius_); }

  void paint(std::uint8_t* pixel, double px, double py) const {
    const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0));
    const double distance = outside + std::min(std::max(px, py), 0.0) - radius_;
    const double cover = std::clamp(0.5 - distance, 0.0, 1.0);
    if (cover <= 0) return;
    // Within edgeWidth of the outline the edge colour shows, blended smoothly into the fill.
    const double edgeMix = std::clamp(distance + edgeWidth_ + 0.5, 0.0, 1.0);
    auto mix = [&](std::uint8_t a, std::uint8_t b) { return a + (b - a) * edgeMix; };
    pixel[0] = static_cast<std::uint8_t>(std::lround(mix(fill_.r, edge_.r)));
    pixel[1] = static_cast<std::uint8_t>(std::lround(mix(fill_.g, edge_.g)));
    pixel[2] = static_cast<std::uint8_t>(std::lround(mix(fill_.b, edge_.b)));
    pixel[3] = static_cast<std::uint8_t>(std::lround(mix(fill_.a, edge_.a) * cover));
  }

 private:
  double halfW_;
  double radius_;
  double edgeWidth_;
  Rgba8 fill_;
  Rgba8 edge_;
};

}  // namespace

Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Rgba8 fill,
                       Rgba8 edge) {
  Image image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  const double halfH = image.height / 2.0;
  radius = std::clamp(radius, 0.0, std::min(image.width / 2.0, halfH));
  const PixelPainter painter(image, radius, edgeWidth, fill, edge);
  for (int y = 0; y < image.height; ++y) {
    const double py = std::abs(y + 0.5 - halfH) - (halfH - radius);
    std::uint8_t* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    auto at = [row](int x) { return row + static_cast<std::size_t>(x) * 4; };
    // The pixels between the corners' centres that are no nearer the sides than the row is to
    // the top or bottom all lie at the row's own distance from the outline: one run about the
    // middle of one colour, worked out once and copied along. Those beside it are worked out
    // one by one.
    const double middle = std::min(py, 0.0);
    int first = 0;
    for (; first < image.width && painter.across(first) > middle; ++first) {
      painter.paint(at(first), painter.across(first), py);
    }
    int last = image.width - 1;
    for (; last >= first && painter.across(last) > middle; --last) {
      painter.paint(at(last), painter.across(last), py);
    }
    if (last < first) continue;
    painter.paint(at(first), painter.across(first), py);
    for (int x = first + 1; x <= last; ++x) std::memcpy(at(x), at(first), 4);
  }
  return image;
}

}  // namespace pegleap::art
