// Painting holes, target marks and pegs in their looks.
#include "art/pieces.hpp"

#include <cmath>
#include <numbers>

#include "art/palette.hpp"
#include "art/shapes.hpp"

namespace pegleap::art {
namespace {

// An ellipse's distance, close enough near its outline for soft highlights.
struct Ellipse {
  float cx, cy, rx, ry;
  float operator()(float x, float y) const {
    return (length((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
  }
};

struct PegColours {
  Colour highlight, light, shade, rim;
};

constexpr PegColours kIvoryPeg{palette::kPegHighlight, palette::kPegLight, palette::kPegShade,
                               palette::kPegRim};
// The doomed peg is greyed and darkened, so it differs from the others in lightness too.
constexpr PegColours kDullPeg{palette::kDullPegHighlight, palette::kDullPegLight,
                              palette::kDullPegShade, palette::kDullPegRim};

void paintBody(Raster& canvas, float cx, float cy, float r, const PegColours& colours,
               bool glossy) {
  const Box box = around(cx, cy, r + 1.5f);
  canvas.fill(box, Circle{cx, cy, r},
              RadialGradient{{{0.0f, colours.highlight},
                              {0.35f, colours.light},
                              {0.8f, colours.shade},
                              {1.1f, colours.rim}},
                             cx - 0.32f * r,
                             cy - 0.38f * r,
                             1.45f * r,
                             1.45f * r});
  // The turned top of the peg: a faint groove a little inside its edge.
  canvas.fill(box, Ring{cx, cy, 0.74f * r, 0.07f * r}, withAlpha(colours.rim, 0.18f));
  canvas.fill(box, Ring{cx + 0.02f * r, cy + 0.05f * r, 0.74f * r, 0.05f * r},
              withAlpha(palette::kSheenWhite, 0.22f));
  // A crisp rim that parts the peg from the wood at every size.
  canvas.fill(box, Ring{cx, cy, r - 0.04f * r, 0.08f * r}, withAlpha(colours.rim, 0.55f));
  if (glossy) {
    canvas.soft(box, Ellipse{cx - 0.3f * r, cy - 0.42f * r, 0.4f * r, 0.24f * r},
                withAlpha(palette::kSheenWhite, 0.9f), 0.12f * r);
    // Light thrown back from the board onto the lower right.
    canvas.soft(box,
                ArcStroke{cx, cy, 0.8f * r, 0.1f * std::numbers::pi_v<float>,
                          0.6f * std::numbers::pi_v<float>, 0.1f * r},
                withAlpha(palette::kSheenWhite, 0.35f), 0.08f * r);
  }
}

}  // namespace

void paintHole(Raster& canvas, float cx, float cy, float r) {
  const Box box = around(cx, cy, r * 1.35f);
  // A light lip where the wood is worn round the opening, brighter on the lower right that
  // faces the light from across the hole.
  canvas.fill(box, Circle{cx, cy, r * 1.16f},
              LinearGradient{{{0, withAlpha(palette::kHoleLipShade, 0.35f)},
                              {1, withAlpha(palette::kHoleLipLight, 0.45f)}},
                             cx - r,
                             cy - r,
                             cx + r,
                             cy + r});
  // The opening: deep at the top where the rim shades it, lighter on the floor.
  canvas.fill(box, Circle{cx, cy, r},
              LinearGradient{
                  {{0, palette::kHoleDeep}, {0.65f, palette::kHoleMid}, {1, palette::kHoleFloor}},
                  cx,
                  cy - r,
                  cx,
                  cy + r});
  canvas.soft(box, Circle{cx + 0.08f * r, cy + 0.2f * r, 0.6f * r},
              withAlpha(palette::kHoleFloorGlow, 0.55f), 0.3f * r);
  canvas.soft(box, Ring{cx, cy - 0.1f * r, 0.92f * r, 0.12f * r},
              withAlpha(palette::kShadowBlack, 0.35f), 0.12f * r);
}

void paintTargetMark(Raster& canvas, float cx, float cy, float r) {
  const Box box = around(cx, cy, r * 1.8f);
  // A glow in the hole, as if lit from below.
  canvas.soft(box, Circle{cx, cy, r * 0.75f}, withAlpha(palette::kTargetMint, 0.35f), 0.35f * r);
  // Eight dashes round the hole, each on a dark bed so they read on light and dark wood.
  const float ringR = 1.5f * r;
  for (int i = 0; i < 8; ++i) {
    const float from = (static_cast<float>(i) + 0.18f) * std::numbers::pi_v<float> / 4.0f;
    const float to = (static_cast<float>(i) + 0.82f) * std::numbers::pi_v<float> / 4.0f;
    canvas.fill(box, ArcStroke{cx, cy, ringR, from, to, 0.34f * r},
                withAlpha(palette::kTargetMintDeep, 0.8f));
    canvas.fill(box, ArcStroke{cx, cy, ringR, from, to, 0.2f * r}, palette::kTargetMint);
  }
  canvas.fill(box, Circle{cx, cy, 0.4f * r}, withAlpha(palette::kTargetMintDeep, 0.9f));
  canvas.fill(box, Circle{cx, cy, 0.3f * r},
              RadialGradient{{{0, palette::kSheenWhite}, {1, palette::kTargetMint}},
                             cx - 0.1f * r,
                             cy - 0.1f * r,
                             0.3f * r,
                             0.3f * r});
}

void paintPeg(Raster& canvas, float cx, float cy, float r, PegLook look) {
  const Box box = around(cx, cy, r * 1.38f);
  switch (look) {
    case PegLook::Plain:
      canvas.soft(box, Circle{cx + 0.06f * r, cy + 0.14f * r, 0.96f * r},
                  withAlpha(palette::kShadowBlack, 0.55f), 0.14f * r);
      paintBody(canvas, cx, cy, r, kIvoryPeg, true);
      break;
    case PegLook::Selected: {
      // Lifted: the shadow falls further and softer, the peg grows and rises a little, and a
      // bright ring edged in dark lies round it, so the choice reads by its shape in any light.
      const float ringR = 1.22f * r;
      canvas.soft(box, Circle{cx, cy, ringR + 0.05f * r}, withAlpha(palette::kSelectGold, 0.3f),
                  0.07f * r);
      canvas.soft(box, Circle{cx + 0.12f * r, cy + 0.22f * r, 0.98f * r},
                  withAlpha(palette::kShadowBlack, 0.45f), 0.22f * r);
      canvas.fill(box, Ring{cx, cy, ringR, 0.26f * r}, withAlpha(palette::kSelectRingBed, 0.9f));
      canvas.fill(box, Ring{cx, cy, ringR, 0.15f * r},
                  LinearGradient{{{0, palette::kSelectGoldLight}, {1, palette::kSelectGold}},
                                 cx - r,
                                 cy - r,
                                 cx + r,
                                 cy + r});
      paintBody(canvas, cx, cy - 0.08f * r, 1.04f * r, kIvoryPeg, true);
      break;
    }
    case PegLook::Doomed: {
      canvas.soft(box, Circle{cx + 0.04f * r, cy + 0.1f * r, 0.95f * r},
                  withAlpha(palette::kShadowBlack, 0.5f), 0.1f * r);
      paintBody(canvas, cx, cy, 0.94f * r, kDullPeg, false);
      // A bold cross over it, outlined dark so it reads on the grey.
      const float arm = 0.5f * r;
      for (const float s : {1.0f, -1.0f}) {
        const Capsule bed{cx - arm, cy - s * arm, cx + arm, cy + s * arm, 0.4f * r};
        canvas.fill(box, bed, withAlpha(palette::kRemoveRedDeep, 0.85f));
      }
      for (const float s : {1.0f, -1.0f}) {
        canvas.fill(box, Capsule{cx - arm, cy - s * arm, cx + arm, cy + s * arm, 0.24f * r},
                    palette::kRemoveRed);
      }
      break;
    }
  }
}

}  // namespace pegleap::art

namespace pegleap::art {

namespace {
constexpr Colour kHintLight = hex(0x8fd3ff);
constexpr Colour kHintDeep = hex(0x0b3a66);
}  // namespace

void paintHintMark(Raster& canvas, float cx, float cy, bool landing) {
  const Box box = around(cx, cy, 32);
  if (landing) {
    const Polygon diamond{{cx, cx + 17, cx, cx - 17}, {cy - 17, cy, cy + 17, cy}};
    auto outline = [&](float x, float y) { return std::abs(diamond(x, y)) - 2.5f; };
    canvas.fill(
        box, [&](float x, float y) { return outline(x, y) - 1.5f; }, kHintDeep);
    canvas.fill(box, outline, kHintLight);
    canvas.fill(box, Circle{cx, cy, 4.5f}, kHintLight);
    return;
  }
  for (int corner = 0; corner < 4; ++corner) {
    const float sx = corner % 2 == 0 ? -1.0f : 1.0f;
    const float sy = corner < 2 ? -1.0f : 1.0f;
    // A wedge whose point aims at the peg's centre, its broad end at the sprite's corner.
    const float px = cx + sx * 18, py = cy + sy * 18;
    const Polygon wedge{{px, px + sx * 12, px + sx * 3}, {py, py + sy * 3, py + sy * 12}};
    canvas.fill(
        box, [&](float x, float y) { return wedge(x, y) - 2.0f; }, kHintDeep);
    canvas.fill(box, wedge, kHintLight);
  }
}

void paintCursor(Raster& canvas, float cx, float cy, float half) {
  const Box box = around(cx, cy, half + 2);
  const float arm = half * 0.45f;
  for (int corner = 0; corner < 4; ++corner) {
    const float sx = corner % 2 == 0 ? -1.0f : 1.0f;
    const float sy = corner < 2 ? -1.0f : 1.0f;
    const float x0 = cx + sx * (half - 3), y0 = cy + sy * (half - 3);
    auto bracket = [&](float x, float y) {
      return std::min(Capsule{x0, y0, x0 - sx * arm, y0, 4.0f}(x, y),
                      Capsule{x0, y0, x0, y0 - sy * arm, 4.0f}(x, y));
    };
    canvas.fill(
        box, [&](float x, float y) { return bracket(x, y) - 1.5f; }, hex(0x000000, 0.6f));
    canvas.fill(box, bracket, palette::kIvory);
  }
}

void paintLeavingPeg(Raster& canvas, float cx, float cy, float r, int step) {
  const float size = 1.0f - 0.2f * static_cast<float>(step);
  const float opacity = 0.8f - 0.2f * static_cast<float>(step);
  const Box box = around(cx, cy, r + 2);
  canvas.fill(
      box, Circle{cx, cy, r * size},
      RadialGradient{
          {{0.0f, palette::kPegHighlight}, {0.5f, palette::kPegLight}, {1.1f, palette::kPegRim}},
          cx - 0.3f * r,
          cy - 0.35f * r,
          1.4f * r * size,
          1.4f * r * size},
      opacity);
}

}  // namespace pegleap::art
