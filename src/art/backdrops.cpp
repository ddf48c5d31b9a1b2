// The screens' backdrops: felt everywhere, with a title glow and an emblem on the menu, a panel
// for the info text, a title strip on the selection pages and the wooden board on board screens.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "art/art.hpp"
#include "art/board_button.hpp"
#include "art/board_shape.hpp"
#include "art/materials.hpp"
#include "art/palette.hpp"
#include "art/pieces.hpp"
#include "art/raster.hpp"
#include "art/shapes.hpp"
#include "platform/layout.hpp"

namespace pegleap::art {
namespace {

constexpr float kW = static_cast<float>(kCanvasWidth);
constexpr float kH = static_cast<float>(kCanvasHeight);

Box boxOf(const TextArea& area, float grow) {
  return {area.left - grow, area.top - grow, area.right + grow, area.bottom + grow};
}

// A dark, see-through panel with a thin gold line inside its edge: the ground for text.
void paintPanel(Raster& canvas, Box area, float radius) {
  const RoundRect panel = roundRectFromEdges(area.x0, area.y0, area.x1, area.y1, radius);
  const Box box = around((area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2,
                         (area.x1 - area.x0) / 2 + 16, (area.y1 - area.y0) / 2 + 16);
  canvas.soft(
      box, [&](float x, float y) { return panel(x, y - 4); },
      withAlpha(palette::kShadowBlack, 0.35f), 10);
  canvas.fill(box, panel,
              LinearGradient{{{0, withAlpha(palette::kTextGroundTop, 0.62f)},
                              {1, withAlpha(palette::kTextGround, 0.72f)}},
                             0,
                             area.y0,
                             0,
                             area.y1});
  canvas.fill(
      box, [&](float x, float y) { return std::abs(panel(x, y) + 7) - kHairline; },
      withAlpha(palette::kGoldLine, 0.5f));
  canvas.fill(
      box, [&](float x, float y) { return std::abs(panel(x, y) + 0.5f) - kHairline; },
      withAlpha(palette::kSheenWhite, 0.12f));
}

// The menu's emblem: a strip of board with two pegs and a hole, and a dotted golden arc that
// shows the left peg leaping over its neighbour into the hole.
void paintLeapEmblem(Raster& canvas, float cy) {
  const float cx = kW / 2, pitch = 64.0f;
  const RoundRect bar = roundRectFromEdges(cx - pitch - 34, cy - 30, cx + pitch + 34, cy + 30, 24);
  const Box box = around(cx, cy + 8, pitch + 34 + 20, 30 + 26);
  canvas.soft(
      box, [&](float x, float y) { return bar(x, y - 12) - 2; },
      withAlpha(palette::kShadowBlack, 0.35f), 16);
  canvas.fill(
      box, [&](float x, float y) { return bar(x, y - 6); }, palette::kWoodEdge);
  const Wood wood(box, 0.9f, 5);
  canvas.fill(box, bar, wood);
  canvas.fill(
      box, [&](float x, float y) { return std::abs(bar(x, y) + 1) - 1; },
      LinearGradient{{{0, withAlpha(palette::kSheenWhite, 0.35f)},
                      {1, withAlpha(palette::kShadowBlack, 0.2f)}},
                     0,
                     cy - 30,
                     0,
                     cy + 30});
  const float r = pitch / kBoardPitch;
  for (int i = -1; i <= 1; ++i) paintHole(canvas, cx + i * pitch, cy, kHoleRadius * r);
  paintPeg(canvas, cx - pitch, cy, kPegRadius * r, PegLook::Plain);
  paintPeg(canvas, cx, cy, kPegRadius * r, PegLook::Plain);
  // The leap: dots along a half ellipse from the left peg to the hole, ending in a head.
  const float ax = cx - pitch, bx = cx + pitch, top = cy - 56;
  for (int i = 1; i <= 9; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    const float angle = std::numbers::pi_v<float> * (1 - t);
    const float x = cx + std::cos(angle) * (bx - ax) / 2;
    const float y = cy - 30 - std::sin(angle) * (cy - 30 - top);
    const Box dot = around(x, y + 1, 6);
    canvas.fill(dot, Circle{x, y + 1.5f, 3.6f}, withAlpha(palette::kShadowBlack, 0.25f));
    canvas.fill(dot, Circle{x, y, 3.4f}, palette::kSelectGold);
  }
  Polygon head{{bx - 9, bx + 9, bx}, {cy - 44, cy - 44, cy - 28}};
  const Box headBox = around(bx, cy - 36, 14);
  canvas.fill(
      headBox, [&](float x, float y) { return head(x, y - 1.5f) - 1.2f; },
      withAlpha(palette::kShadowBlack, 0.25f));
  canvas.fill(
      headBox, [&](float x, float y) { return head(x, y) - 1.2f; }, palette::kSelectGold);
}

void paintMenu(Raster& canvas) {
  paintLeapEmblem(canvas, 414);
}

void paintSelectionPage(Raster& canvas) {
  const TextArea& area = kPageTitleArea;
  // A dark band for the title, its gold rules just outside the text's area so that the text
  // stands on an even ground. It leaves the top left corner to the back arrow, and is as wide
  // on the right, so that the title stays in the middle.
  const float top = static_cast<float>(area.top) - 8, bottom = static_cast<float>(area.bottom) + 8;
  const float clear = static_cast<float>(layout::kScreenBackButton.x) +
                      static_cast<float>(spriteSize(Sprite::Back).w) / 2 + 6;
  const Box band{clear, top - 12, kW - clear, bottom + 14};
  const Gradient acrossBand{{0, withAlpha(palette::kTextGround, 0.0f)},
                            {0.04f, withAlpha(palette::kTextGround, 0.62f)},
                            {0.96f, withAlpha(palette::kTextGround, 0.62f)},
                            {1, withAlpha(palette::kTextGround, 0.0f)}};
  canvas.soft(
      band,
      [&](float, float y) { return std::abs(y - (top + bottom) / 2 - 4) - (bottom - top) / 2; },
      withAlpha(palette::kShadowBlack, 0.18f), 6);
  canvas.fill(
      band, [&](float, float y) { return std::abs(y - (top + bottom) / 2) - (bottom - top) / 2; },
      LinearGradient{acrossBand, clear, 0, kW - clear, 0});
  const Gradient alongRule{{0, withAlpha(palette::kGoldLine, 0.0f)},
                           {0.2f, withAlpha(palette::kGoldLine, 0.75f)},
                           {0.8f, withAlpha(palette::kGoldLine, 0.75f)},
                           {1, withAlpha(palette::kGoldLine, 0.0f)}};
  for (const float y : {top, bottom}) {
    canvas.fill(
        band, [&](float, float py) { return std::abs(py - y) - 0.8f; },
        LinearGradient{alongRule, clear, 0, kW - clear, 0});
  }
}

void paintBoard(Raster& canvas, HoleSet set) {
  const Lattice lattice{static_cast<float>(layout::kLatticeLeft),
                        static_cast<float>(layout::kLatticeTop),
                        static_cast<float>(layout::kLatticePitch)};
  paintWoodenBoard(canvas, BoardShape(set, lattice, 34.0f), set == HoleSet::Holes37 ? 19 : 17);
}

}  // namespace

Image paintFeltBeyond(float x, float y, float width, float height, double scale) {
  Raster canvas(width, height, scale);
  paintFelt(canvas, kW, kH, {}, {x, y});
  return std::move(canvas).finish();
}

Image paintBackdrop(Backdrop backdrop, double scale) {
  return paintBackdrop(backdrop, scale, Rows{0, deviceLength(kH, scale)});
}

Image paintPlainFelt(double scale) {
  return paintFeltBeyond(0, 0, kW, kH, scale);
}

Rows ornamentRows(Backdrop backdrop, double scale) {
  // The logical rows each backdrop paints over the felt (the menu's glow, which the felt's coarse
  // samples carry a few pixels further, and its emblem; the info panel and its shadow; the page
  // title's band; the wooden board and its shadow), with a margin of 8 px.
  const auto [top, bottom] = [backdrop]() -> std::pair<float, float> {
    switch (backdrop) {
      case Backdrop::Menu: return {71, 480};
      case Backdrop::Info: return {84, 1048};
      case Backdrop::SelectionPage: return {57, 151};
      case Backdrop::Board33:
      case Backdrop::Board37: return {230, 794};
    }
    return {0, kH};
  }();
  const int height = deviceLength(kH, scale);
  return {std::clamp(static_cast<int>(std::floor(top * scale)), 0, height),
          std::clamp(static_cast<int>(std::ceil(bottom * scale)), 0, height)};
}

Image paintBackdrop(Backdrop backdrop, double scale, Rows rows) {
  Raster canvas(kW, kH, scale, rows);
  // On the menu a soft light falls behind the title.
  const Glow glow = backdrop == Backdrop::Menu ? Glow{kW / 2, 250, 320, 170, 0.14f} : Glow{};
  paintFelt(canvas, kW, kH, glow);
  switch (backdrop) {
    case Backdrop::Menu: paintMenu(canvas); break;
    case Backdrop::Info: paintPanel(canvas, boxOf(kInfoTextArea, 28), 26); break;
    case Backdrop::SelectionPage: paintSelectionPage(canvas); break;
    case Backdrop::Board33: paintBoard(canvas, HoleSet::Holes33); break;
    case Backdrop::Board37: paintBoard(canvas, HoleSet::Holes37); break;
  }
  return std::move(canvas).finish();
}

}  // namespace pegleap::art
