// The dialog's rounded rectangle: the quick way through its inside gives exactly the bytes of
// working out every pixel's distance, and the shape is what its name says.
#include "art/rounded_rect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "art/palette.hpp"

namespace pegleap::art {
namespace {

// Every pixel from its distance to the outline, as the rectangle is defined.
Image everyPixel(int width, int height, double radius, double edgeWidth, Rgba8 fill, Rgba8 edge) {
  Image image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  const double halfW = image.width / 2.0;
  const double halfH = image.height / 2.0;
  radius = std::clamp(radius, 0.0, std::min(halfW, halfH));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double px = std::abs(x + 0.5 - halfW) - (halfW - radius);
      const double py = std::abs(y + 0.5 - halfH) - (halfH - radius);
      const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0));
      const double distance = outside + std::min(std::max(px, py), 0.0) - radius;
      const double cover = std::clamp(0.5 - distance, 0.0, 1.0);
      if (cover <= 0) continue;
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

struct Case {
  int width, height;
  double radius, edgeWidth;
  Rgba8 fill, edge;
};

// The dialog's panel and buttons at the canvas's size, a phone's and a fractional scale, and
// the odd ones: thinner than its corners, no corners, an edge as wide as the whole, one pixel.
const Case kCases[] = {
    {512, 287, 28, 2, palette::kDialogPanelFill, palette::kDialogPanelEdge},
    {934, 523, 28 * 1.824, 2 * 1.824, palette::kDialogPanelFill, palette::kDialogPanelEdge},
    {368, 175, 26 * 1.824, 2 * 1.824, palette::kDialogYesFill, palette::kDialogYesEdge},
    {303, 145, 26 * 1.5, 3, palette::kDialogNoFill, palette::kDialogNoEdge},
    {40, 9, 26, 2, palette::kDialogYesFill, palette::kDialogYesEdge},
    {50, 30, 0, 1, palette::kDialogNoFill, palette::kDialogNoEdge},
    {60, 60, 10, 40, palette::kDialogPanelFill, palette::kDialogPanelEdge},
    {1, 1, 5, 1, palette::kDialogPanelFill, palette::kDialogPanelEdge},
};

TEST(RoundedRectTest, IsExactlyItsPixelByPixelDefinition) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " radius " << c.radius
                                      << " edge " << c.edgeWidth);
    const Image quick = paintRoundedRect(c.width, c.height, c.radius, c.edgeWidth, c.fill, c.edge);
    const Image exact = everyPixel(c.width, c.height, c.radius, c.edgeWidth, c.fill, c.edge);
    ASSERT_EQ(quick.width, exact.width);
    ASSERT_EQ(quick.height, exact.height);
    EXPECT_TRUE(quick.rgba == exact.rgba);
  }
}

TEST(RoundedRectTest, FillsTheMiddleEdgesTheSidesAndLeavesTheCornersClear) {
  const Case& c = kCases[1];
  const Image image = paintRoundedRect(c.width, c.height, c.radius, c.edgeWidth, c.fill, c.edge);
  using Bytes = std::array<int, 4>;
  auto at = [&](int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return Bytes{p[0], p[1], p[2], p[3]};
  };
  auto bytes = [](Rgba8 c) { return Bytes{c.r, c.g, c.b, c.a}; };
  EXPECT_EQ(at(image.width / 2, image.height / 2), bytes(c.fill));
  EXPECT_EQ(at(image.width / 2, 0)[0], c.edge.r);
  EXPECT_EQ(at(0, image.height / 2)[1], c.edge.g);
  EXPECT_EQ(at(0, 0)[3], 0);
  EXPECT_EQ(at(image.width - 1, image.height - 1)[3], 0);
}

}  // namespace
}  // namespace pegleap::art
