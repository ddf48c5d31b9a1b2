// Reading painted images the way a player's eye does: colours at logical points, greyscale,
// contrast against the text colour, and how much two pictures differ.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "art/art.hpp"

namespace pegleap::art::probe {

// A colour with channels from 0 to 255.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(Rgba8 c) {
  return {float(c.r), float(c.g), float(c.b)};
}

// Honey wood, the ground most sprites stand on: sprites are judged composed over it.
inline constexpr Rgb kWoodGround{200, 138, 75};

// The pixel of `image` that holds the logical point (x, y), composed over `ground`.
inline Rgb at(const Image& image, double x, double y, double scale, Rgb ground = kWoodGround) {
  const int px = std::clamp(static_cast<int>(std::floor(x * scale)), 0, image.width - 1);
  const int py = std::clamp(static_cast<int>(std::floor(y * scale)), 0, image.height - 1);
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4];
  const float a = p[3] / 255.0f;
  return {p[0] * a + ground.r * (1 - a), p[1] * a + ground.g * (1 - a),
          p[2] * a + ground.b * (1 - a)};
}

inline float alphaAt(const Image& image, double x, double y, double scale) {
  const int px = std::clamp(static_cast<int>(std::floor(x * scale)), 0, image.width - 1);
  const int py = std::clamp(static_cast<int>(std::floor(y * scale)), 0, image.height - 1);
  return image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4 + 3] / 255.0f;
}

// Perceived lightness, 0 to 1: what is left of a colour to someone who cannot tell hues apart.
inline float grey(Rgb c) {
  return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
inline float luminance(Rgb c) {
  const auto linear = [](float v) {
    v /= 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
inline float contrast(Rgb a, Rgb b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The whole image in greyscale, composed over `ground`, one value a pixel.
inline std::vector<float> greyscale(const Image& image, Rgb ground = kWoodGround) {
  std::vector<float> out(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    const float a = p[3] / 255.0f;
    out[i] = grey({p[0] * a + ground.r * (1 - a), p[1] * a + ground.g * (1 - a),
                   p[2] * a + ground.b * (1 - a)});
  }
  return out;
}

// The share of pixels whose greyscale values differ by more than `by`.
inline double shareDiffering(const std::vector<float>& a, const std::vector<float>& b, float by) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (std::abs(a[i] - b[i]) > by) ++differing;
  }
  return a.empty() ? 0.0 : static_cast<double>(differing) / static_cast<double>(a.size());
}

// Mean colour and spread of greyscale over a logical rectangle of an opaque image.
struct AreaStats {
  Rgb mean;
  float greySpread = 0;  // standard deviation of the greyscale values
};
inline AreaStats statsOf(const Image& image, double left, double top, double right, double bottom,
                         double scale, Rgb ground = kWoodGround) {
  double r = 0, g = 0, b = 0, sum = 0, sumSquares = 0;
  int count = 0;
  const int x0 = static_cast<int>(std::ceil(left * scale));
  const int x1 = static_cast<int>(std::floor(right * scale));
  const int y0 = static_cast<int>(std::ceil(top * scale));
  const int y1 = static_cast<int>(std::floor(bottom * scale));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgb c = at(image, (px + 0.5) / scale, (py + 0.5) / scale, scale, ground);
      r += c.r;
      g += c.g;
      b += c.b;
      const double v = grey(c);
      sum += v;
      sumSquares += v * v;
      ++count;
    }
  }
  if (count == 0) return {};
  const double mean = sum / count;
  return {{float(r / count), float(g / count), float(b / count)},
          float(std::sqrt(std::max(0.0, sumSquares / count - mean * mean)))};
}

// Honey wood and not the teal felt or the cream card: red well above blue, green between.
inline bool wooden(Rgb c) {
  return c.r > c.b + 55 && c.r >= c.g && c.g > c.b && c.r > 110;
}

}  // namespace pegleap::art::probe
