// Buttons are raised, rounded slabs standing on a darker base, with a soft shadow beneath and a
// gloss on their upper half; their middle stays even so that a caption reads on it.
#include "art/buttons.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "art/palette.hpp"
#include "art/raster.hpp"
#include "art/shapes.hpp"

namespace pegleap::art {
namespace {

struct ButtonStyle {
  Colour top, bottom, base;
};

constexpr ButtonStyle kAmber{palette::kAmberTop, palette::kAmberBottom, palette::kAmberBase};
constexpr ButtonStyle kSapphire{palette::kSapphireTop, palette::kSapphireBottom,
                                palette::kSapphireBase};
constexpr ButtonStyle kBrick{palette::kBrickTop, palette::kBrickBottom, palette::kBrickBase};
constexpr ButtonStyle kWalnut{palette::kWalnutTop, palette::kWalnutBottom, palette::kWalnutBase};
// A button that cannot act, or a switch that is off: dark, flat and dull.
constexpr ButtonStyle kSunken{hex(0x4a3a2e), hex(0x3a2c22), hex(0x241a12)};

// The slab fills the sprite but for room for its base and shadow below it. Its face is centred
// a little above the sprite's centre, its base showing beneath.
struct Slab {
  static constexpr float kSideInset = 4.0f;
  static constexpr float kTopInset = 3.0f;
  static constexpr float kRoomBelow = 10.0f;  // for the base and the shadow
  float w, h, radius;
  float faceTop() const { return kTopInset; }
  float faceBottom() const { return h - kRoomBelow; }
  float baseDrop() const { return 5.0f; }
  RoundRect face() const {
    return roundRectFromEdges(kSideInset, faceTop(), w - kSideInset, faceBottom(), radius);
  }
  // A slab whose ends are half circles.
  static Slab pill(float w, float h) { return {w, h, (h - kRoomBelow - kTopInset) * 0.5f}; }
};

void paintSlab(Raster& canvas, const Slab& slab, const ButtonStyle& style) {
  const Box all{0, 0, slab.w, slab.h};
  const RoundRect face = slab.face();
  const float drop = slab.baseDrop();
  // The shadow and the base are cut away where the face will cover them whole.
  canvas.soft(
      all,
      [&](float x, float y) {
        return std::max(face(x, y - drop - 2.5f) + 0.5f, -face(x, y) - 3.0f);
      },
      withAlpha(palette::kShadowBlack, 0.45f), 3.0f);
  canvas.fill(
      all,
      [&](float x, float y) {
        return std::max(face(x, y - drop), -face(x, y) - 2 * canvas.pixel());
      },
      style.base);
  canvas.fill(all, face,
              LinearGradient{{{0, shade(style.top, 0.08f)}, {0.5f, style.top}, {1, style.bottom}},
                             0,
                             slab.faceTop(),
                             0,
                             slab.faceBottom()});
  // A gloss across the upper part of the face, fading to nothing before the caption's middle
  // so that no edge runs through the text, and a thin bright edge along the face's top.
  const float glossBottom = slab.faceTop() + (slab.faceBottom() - slab.faceTop()) * 0.46f;
  const RoundRect gloss = roundRectFromEdges(10, slab.faceTop() + 3, slab.w - 10, glossBottom,
                                             std::max(2.0f, slab.radius - 6));
  canvas.fill(all, gloss,
              LinearGradient{{{0, withAlpha(palette::kSheenWhite, 0.3f)},
                              {0.55f, withAlpha(palette::kSheenWhite, 0.1f)},
                              {1, withAlpha(palette::kSheenWhite, 0.0f)}},
                             0,
                             slab.faceTop() + 3,
                             0,
                             glossBottom});
  canvas.fill(
      all, [&](float x, float y) { return std::abs(face(x, y) + 1.2f) - 0.7f; },
      LinearGradient{{{0, withAlpha(palette::kSheenWhite, 0.45f)},
                      {0.5f, withAlpha(palette::kSheenWhite, 0.0f)}},
                     0,
                     slab.faceTop(),
                     0,
                     slab.faceBottom()});
  canvas.fill(
      all, [&](float x, float y) { return std::abs(face(x, y)) - kHairline; },
      withAlpha(style.base, 0.6f));
}

// A circular arrow, the sign of starting again, inside a round inset at the left.
void paintRestartIcon(Raster& canvas, float cx, float cy) {
  const Box box = around(cx, cy, 26);
  canvas.fill(box, Circle{cx, cy, 23}, withAlpha(palette::kShadowBlack, 0.18f));
  canvas.fill(box, Ring{cx, cy, 23, 1.2f}, withAlpha(palette::kSheenWhite, 0.18f));
  const float r = 12.5f, from = -0.35f * std::numbers::pi_v<float>,
              to = 1.25f * std::numbers::pi_v<float>;
  canvas.fill(box, ArcStroke{cx + 0.8f, cy + 1.5f, r, from, to, 5.0f},
              withAlpha(palette::kShadowBlack, 0.3f));
  canvas.fill(box, ArcStroke{cx, cy, r, from, to, 5.0f}, palette::kIvory);
  // The head at the arc's open end, pointing on round the circle (clockwise).
  const float ex = cx + r * std::cos(from), ey = cy + r * std::sin(from);
  const float tx = -std::sin(from), ty = std::cos(from);  // clockwise tangent on screen
  const float nx = std::cos(from), ny = std::sin(from);   // outward normal
  const float len = 9.0f, half = 7.5f;
  Polygon head{{ex + tx * len, ex + nx * half - tx * 1.5f, ex - nx * half - tx * 1.5f},
               {ey + ty * len, ey + ny * half - ty * 1.5f, ey - ny * half - ty * 1.5f}};
  canvas.fill(
      box, [&](float x, float y) { return head(x - 0.8f, y - 1.5f) - 0.8f; },
      withAlpha(palette::kShadowBlack, 0.3f));
  canvas.fill(
      box, [&](float x, float y) { return head(x, y) - 0.8f; }, palette::kIvory);
}

// A bold arrow pointing left or right, ivory on a dark bed.
void paintArrowMark(Raster& canvas, float cx, float cy, bool pointsLeft) {
  const float s = pointsLeft ? -1.0f : 1.0f;
  const std::vector<float> ux = {-30, 2, 2, 30, 2, 2, -30};
  const std::vector<float> uy = {-9, -9, -24, 0, 24, 9, 9};
  Polygon arrow;
  for (std::size_t i = 0; i < ux.size(); ++i) {
    arrow.xs.push_back(cx + s * ux[i]);
    arrow.ys.push_back(cy + uy[i]);
  }
  const Box box = around(cx, cy, 40);
  canvas.fill(
      box, [&](float x, float y) { return arrow(x - 1, y - 2.5f) - 2.5f; },
      withAlpha(palette::kShadowBlack, 0.3f));
  canvas.fill(
      box, [&](float x, float y) { return arrow(x, y) - 2.5f; }, palette::kIvory);
}

// A triangle pointing right, the sign of playing a line.
void paintPlayMark(Raster& canvas, float cx, float cy) {
  Polygon triangle;
  triangle.xs = {cx - 9, cx + 13, cx - 9};
  triangle.ys = {cy - 13, cy, cy + 13};
  const Box box = around(cx, cy, 24);
  canvas.fill(
      box, [&](float x, float y) { return triangle(x - 1, y - 2.5f) - 2.0f; },
      withAlpha(palette::kShadowBlack, 0.3f));
  canvas.fill(
      box, [&](float x, float y) { return triangle(x, y) - 2.0f; }, palette::kIvory);
}

constexpr float kPi = 3.14159265f;

// A curved arrow, the sign of taking a step back (pointing left) or making it again (right).
void paintTurnArrow(Raster& canvas, float cx, float cy, bool back) {
  const Box box = around(cx, cy, 30);
  // The arc runs over the top from the far side down to the near side, where its head points.
  const float r = 13.0f;
  const float ax = cx + 4.0f, ay = cy + 4.0f;
  auto shape = [&](float x, float y) {
    // Mirror for redo, so one drawing serves both.
    const float mx = back ? x : 2 * cx - x;
    const float arc = ArcStroke{ax, ay, r, 1.0f * kPi, 2.0f * kPi, 5.0f}(mx, y);
    const float tail = Capsule{ax + r, ay, ax + r, ay + 8, 5.0f}(mx, y);
    const Polygon head{{ax - r - 9, ax - r + 9, ax - r}, {ay - 2, ay - 2, ay + 10}};
    return std::min({arc, tail, head(mx, y) - 0.8f});
  };
  canvas.fill(
      box, [&](float x, float y) { return shape(x - 0.8f, y - 1.5f); }, hex(0x000000, 0.3f));
  canvas.fill(box, shape, palette::kIvory);
}

// A light bulb: the sign of a hint, at the left of the hint button's caption.
void paintBulb(Raster& canvas, float cx, float cy) {
  const Box box = around(cx, cy, 22);
  auto shape = [&](float x, float y) {
    const float globe = Circle{cx, cy - 4, 10}(x, y);
    const float neck = RoundRect{cx, cy + 9, 5.5f, 5, 1.5f}(x, y);
    return std::min(globe, neck);
  };
  canvas.fill(
      box, [&](float x, float y) { return shape(x - 0.8f, y - 1.5f); }, hex(0x000000, 0.3f));
  canvas.fill(box, shape, palette::kSelectGold);
  canvas.fill(box, Capsule{cx - 5, cy + 8, cx + 5, cy + 8, 1.6f}, palette::kWalnutBase);
  canvas.fill(box, Circle{cx - 3.5f, cy - 7, 2.8f}, hex(0xffffff, 0.8f));
}

// A loudspeaker with sound waves, or with a cross where the waves would be when it is off.
void paintSpeaker(Raster& canvas, float cx, float cy, bool on) {
  const Box box = around(cx, cy, 36);
  auto body = [&](float x, float y) {
    const Polygon cone{{cx - 20, cx - 11, cx + 1, cx + 1, cx - 11, cx - 20},
                       {cy - 7, cy - 7, cy - 18, cy + 18, cy + 7, cy + 7}};
    return cone(x, y) - 1.0f;
  };
  auto marks = [&](float x, float y) {
    if (on) {
      return std::min(ArcStroke{cx + 2, cy, 9, -0.3f * kPi, 0.3f * kPi, 4.0f}(x, y),
                      ArcStroke{cx + 2, cy, 18, -0.3f * kPi, 0.3f * kPi, 4.0f}(x, y));
    }
    return std::min(Capsule{cx + 8, cy - 9, cx + 22, cy + 9, 5.0f}(x, y),
                    Capsule{cx + 8, cy + 9, cx + 22, cy - 9, 5.0f}(x, y));
  };
  auto shape = [&](float x, float y) { return std::min(body(x, y), marks(x, y)); };
  canvas.fill(
      box, [&](float x, float y) { return shape(x - 0.8f, y - 1.5f); }, hex(0x000000, 0.3f));
  canvas.fill(box, shape, palette::kIvory);
}

}  // namespace

Image paintControl(Sprite sprite, int frame, double scale) {
  const Size size = spriteSize(sprite);
  const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
  Raster canvas(w, h, scale);
  const Slab tile{w, h, 22.0f};
  const Slab pill{w, h, (h - 13.0f) * 0.5f};
  const float faceMiddle = (tile.faceTop() + tile.faceBottom()) * 0.5f;
  switch (sprite) {
    case Sprite::Undo:
    case Sprite::Redo: {
      // With nothing to take back or make again the button sinks into the felt: a flat, dark
      // slab whose arrow is faint, told apart by its lightness as well as its colour.
      paintSlab(canvas, tile,
                frame == 0 ? kWalnut : ButtonStyle{hex(0x4a3a2e), hex(0x3a2c22), hex(0x241a12)});
      paintTurnArrow(canvas, w * 0.5f, faceMiddle, sprite == Sprite::Undo);
      if (frame != 0) canvas.fill(Box{0, 0, w, h}, tile.face(), hex(0x241a12, 0.55f));
      break;
    }
    case Sprite::Hint:
      // After the end of a game there is nothing to hint at: the button sinks into the felt as
      // Undo and Redo do.
      paintSlab(canvas, pill,
                frame == 0 ? kSapphire : ButtonStyle{hex(0x2e3a4a), hex(0x222c3a), hex(0x121a24)});
      paintBulb(canvas, 4 + pill.radius + 4, faceMiddle);
      if (frame != 0) canvas.fill(Box{0, 0, w, h}, pill.face(), hex(0x121a24, 0.55f));
      break;
    case Sprite::ShowMe:
      // A play mark at the left, where the hint has its bulb; sunk like it after the end.
      paintSlab(canvas, pill, frame == 0 ? kWalnut : kSunken);
      paintPlayMark(canvas, 4 + pill.radius - 6, faceMiddle);
      if (frame != 0) canvas.fill(Box{0, 0, w, h}, pill.face(), hex(0x241a12, 0.55f));
      break;
    case Sprite::Pill: paintSlab(canvas, pill, kSapphire); break;
    case Sprite::Back:
      paintSlab(canvas, tile, kSapphire);
      paintArrowMark(canvas, w * 0.5f, faceMiddle, true);
      break;
    case Sprite::SoundToggle:
      // Off, the button sinks into the felt like a button that cannot act, and its speaker is
      // crossed out: told apart by lightness and by shape, not by colour alone.
      paintSlab(canvas, tile, frame == 0 ? kSapphire : kSunken);
      paintSpeaker(canvas, w * 0.5f, faceMiddle, frame == 0);
      break;
    default: assert(false && "paintControl paints the additions' buttons only");
  }
  return std::move(canvas).finish();
}

Image paintButton(Sprite sprite, double scale) {
  const Size size = spriteSize(sprite);
  const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
  Raster canvas(w, h, scale);
  const Slab pill = Slab::pill(w, h);
  const Slab tile{w, h, 24.0f};
  const float faceMiddle = (pill.faceTop() + pill.faceBottom()) * 0.5f;
  switch (sprite) {
    case Sprite::ButtonPlay:
    case Sprite::GoChooseBoard: paintSlab(canvas, pill, kAmber); break;
    case Sprite::ButtonInfo:
    case Sprite::GoMainMenu: paintSlab(canvas, pill, kSapphire); break;
    case Sprite::ButtonExit: paintSlab(canvas, pill, kBrick); break;
    case Sprite::Restart:
      paintSlab(canvas, pill, kWalnut);
      paintRestartIcon(canvas, Slab::kSideInset + pill.radius, faceMiddle);
      break;
    case Sprite::ArrowLeft:
    case Sprite::ArrowRight:
      paintSlab(canvas, tile, kAmber);
      paintArrowMark(canvas, w * 0.5f, faceMiddle, sprite == Sprite::ArrowLeft);
      break;
    default: assert(false && "paintButton paints buttons only");
  }
  return std::move(canvas).finish();
}

}  // namespace pegleap::art
