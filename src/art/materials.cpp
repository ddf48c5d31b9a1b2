// The felt and wood shaders.
#include "art/materials.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.hpp"
#include "art/shapes.hpp"

namespace pegleap::art {

void paintFelt(Raster& canvas, float width, float height, Glow glow, FeltOrigin origin) {
  // The smooth part, sampled coarsely: the screen is painted before the first frame, so the
  // felt must cost little more than a fill.
  constexpr float kStep = 6.0f;
  const float bandTop = static_cast<float>(canvas.firstRow()) / canvas.scaleY() + origin.y;
  const float bandBottom = static_cast<float>(canvas.endRow()) / canvas.scaleY() + origin.y;
  const float canvasWidth = static_cast<float>(canvas.width()) / canvas.scaleX();
  const float canvasHeight = static_cast<float>(canvas.height()) / canvas.scaleY();
  const SampledField<3> light(
      {origin.x, origin.y, origin.x + canvasWidth,
       origin.y + std::max(canvasHeight, bandBottom - origin.y)},
      kStep,
      [&](float x, float y, float* out) {
        // An ellipse of light a little above the middle, where the board and menus sit.
        const float u = (x - width * 0.5f) / (width * 0.85f);
        const float v = (y - height * 0.45f) / (height * 0.62f);
        const float distance = std::sqrt(u * u + v * v);
        Colour c = distance < 0.55f ? mix(palette::kFeltLight, palette::kFeltMid, distance / 0.55f)
                                    : mix(palette::kFeltMid, palette::kFeltDark,
                                          clamp01((distance - 0.55f) / 0.6f));
        if (glow.strength > 0) {
          const float g = length((x - glow.cx) / glow.rx, (y - glow.cy) / glow.ry);
          c = mix(c, palette::kTitleGlow, glow.strength * (1.0f - smoothstep(0.0f, 1.0f, g)));
        }
        // Soft mottling, as on real cloth.
        const float mottle = (fractalNoise(x * 0.018f, y * 0.018f, 101, 2) - 0.5f) * 0.05f;
        out[0] = c.r + mottle;
        out[1] = c.g + mottle;
        out[2] = c.b + mottle;
      },
      bandTop, bandBottom);
  // Each row blends the samples above and below it once, then runs along them; where each
  // pixel falls between two columns of samples is the same on every row.
  const int columns = static_cast<int>(std::ceil(canvasWidth / kStep)) + 2;
  std::vector<int> column(canvas.width());
  std::vector<float> along(canvas.width());
  for (int ix = 0; ix < canvas.width(); ++ix) {
    const float u = std::min((static_cast<float>(ix) + 0.5f) / canvas.scaleX() / kStep,
                             static_cast<float>(columns) - 1.001f);
    column[ix] = static_cast<int>(u) * 3;
    along[ix] = u - static_cast<float>(static_cast<int>(u));
  }
  // The speckle repeats every 128 device pixels, far too fine a pattern for the eye to catch.
  static const std::vector<float> speckle = [] {
    std::vector<float> table(std::size_t{128} * 128);
    for (int i = 0; i < 128 * 128; ++i)
      table[i] = (hashNoise(i % 128, i / 128, 202) - 0.5f) * 7.5f;  // +-3.75
    return table;
  }();
  std::vector<float> line(static_cast<std::size_t>(columns) * 3);
  for (int py = canvas.firstRow(); py < canvas.endRow(); ++py) {
    const float y = (static_cast<float>(py) + 0.5f) / canvas.scaleY() + origin.y;
    for (int c = 0; c < columns; ++c) {
      light.at(origin.x + static_cast<float>(c) * kStep, y, &line[std::size_t(c) * 3]);
      // Kept clear of 0 and 255 by more than the speckle, so no pixel needs clamping.
      for (int i = 0; i < 3; ++i)
        line[c * 3 + i] = std::clamp(line[c * 3 + i] * 255.0f, 4.5f, 250.5f);
    }
    const float* noise = &speckle[std::size_t(py & 127) * 128];
    std::uint8_t* px = canvas.row(py);
    for (int ix = 0; ix < canvas.width(); ++ix, px += 4) {
      const float* a = &line[column[ix]];
      const float f = along[ix], n = noise[ix & 127];
      for (int i = 0; i < 3; ++i) {
        px[i] = static_cast<std::uint8_t>(a[i] + (a[i + 3] - a[i]) * f + n);
      }
      px[3] = 255;
    }
  }
}

Wood::Wood(Box box, float grain, std::uint32_t seed, float pixel)
    : smooth_(box, std::max(4.0f * grain, 2.0f * pixel),
              [&](float x, float y, float* out) {
                const float u = x / grain, v = y / grain;
                // The rings wander slowly along the board and bend with a larger, slower wave.
                out[0] = fractalNoise(u * 0.005f, v * 0.018f, seed, 3) * 5.5f +
                         std::sin(u * 0.011f) * 0.35f;
                out[1] = fractalNoise(u * 0.008f, v * 0.012f, seed + 23, 2);
              }),
      grain_(grain),
      seed_(seed) {}

Colour Wood::operator()(float x, float y) const {
  float smooth[2];
  smooth_.at(x, y, smooth);
  const float u = x / grain_, v = y / grain_;
  const float t = v * 0.07f + smooth[0];
  const float ring = t - static_cast<float>(floorInt(t));
  // Late wood: a darker band at the end of each ring, sharp on one side and soft on the other.
  const float late = smoothstep(0.5f, 0.9f, ring) * (1.0f - smoothstep(0.9f, 1.0f, ring));
  // Fibres: streaks long along the grain and thin across it.
  const float fibre = valueNoise(u * 0.03f, v * 0.8f, seed_ + 11) - 0.5f;
  Colour c = mix(palette::kWoodLight, palette::kWoodMid, clamp01(smooth[1] * 1.2f - 0.1f));
  return mix(c, palette::kWoodDark, clamp01(late * 0.5f + fibre * 0.3f));
}

}  // namespace pegleap::art
