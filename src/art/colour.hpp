// The art's two kinds of colour: float RGBA to paint with, and 8-bit RGBA for a frontend.
#pragma once

#include <cstdint>

namespace pegleap::art {

// A colour with straight alpha, each channel from 0 to 1: what the art paints with.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// A colour with straight alpha, each channel from 0 to 255: what a frontend fills and writes
// with itself (the text over the art, the letterbox, the dialog), as its renderer takes it.
struct Rgba8 {
  std::uint8_t r, g, b, a;
};

// A colour written as 0xRRGGBB, the way a designer hands them over.
constexpr Colour hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

// The same colour as a frontend fills with it, opaque.
constexpr Rgba8 rgba8(Colour c) {
  return {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f),
          static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
          static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), 255};
}

inline Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

inline Colour withAlpha(Colour c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

// Brightens towards white (amount > 0) or darkens towards black (amount < 0).
inline Colour shade(Colour c, float amount) {
  return amount >= 0 ? mix(c, Colour{1, 1, 1, c.a}, amount) : mix(c, Colour{0, 0, 0, c.a}, -amount);
}

}  // namespace pegleap::art
