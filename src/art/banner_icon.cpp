// The advert banner's local placeholder and the application icon.
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/board_shape.hpp"
#include "art/materials.hpp"
#include "art/palette.hpp"
#include "art/pieces.hpp"
#include "art/raster.hpp"
#include "art/shapes.hpp"
#include "platform/layout.hpp"

namespace pegleap::art {

Image paintBanner(double scale) {
  const float w = static_cast<float>(layout::kBannerSize.w);
  const float h = static_cast<float>(layout::kBannerSize.h);
  Raster canvas(w, h, scale);
  // The game's own strip for its tips: a deep teal like the felt's darkest, a gold rule along
  // its foot as under the pages' titles, and a pair of pegs at each end, one leaping.
  canvas.cover([&](float, float y) {
    return mix(palette::kBannerSlateTop, palette::kBannerSlateBottom, y / h);
  });
  for (const float side : {-1.0f, 1.0f}) {
    const float cx = w / 2 + side * (w / 2 - 22);
    paintHole(canvas, cx, h / 2 - 2, 11);
    paintPeg(canvas, cx - side * 2, h / 2 - 4, 12, PegLook::Plain);
  }
  // A shadow along the lower edge, so that the banner lies over the screen beneath it.
  canvas.fill(
      {0, h - 6, w, h}, [&](float, float y) { return h - 0.5f - y; },
      LinearGradient{{{0, withAlpha(palette::kShadowBlack, 0.0f)},
                      {1, withAlpha(palette::kShadowBlack, 0.5f)}},
                     0,
                     h - 6,
                     0,
                     h});
  canvas.fill(
      {0, h - 2, w, h}, [&](float, float y) { return std::abs(y - (h - 1.0f)) - 0.5f; },
      withAlpha(palette::kGoldLine, 0.35f));
  return std::move(canvas).finish();
}

namespace {

// The icon on a 256 x 256 design, at `size` pixels: the board on the felt, its lattice
// `pitch` apart; within a rounded tile, or to every edge.
Image paintIconDesign(int size, float pitch, bool toTheEdges) {
  const float s = 256.0f;
  Raster canvas(s, s, size / 256.0);
  const RoundRect tile = toTheEdges ? roundRectFromEdges(-64, -64, s + 64, s + 64, 0)
                                    : roundRectFromEdges(8, 8, s - 8, s - 8, 52);
  paintFelt(canvas, s, s);
  if (!toTheEdges) canvas.clip(tile);
  const Lattice lattice{s / 2 - 3 * pitch, s / 2 - 3 * pitch + 2, pitch};
  paintWoodenBoard(canvas, BoardShape(HoleSet::Holes33, lattice, kSmallBoardMargin * pitch), 13);
  const float unit = pitch / kBoardPitch;
  const auto& grid = holeSetGrid(HoleSet::Holes33);
  for (int r = 0; r < layout::kLatticeCells; ++r) {
    for (int c = 0; c < layout::kLatticeCells; ++c) {
      if (grid[r][c] == '-') continue;
      paintHole(canvas, lattice.cellX(c), lattice.cellY(r), kHoleRadius * unit * 1.1f);
    }
  }
  for (int r = 0; r < layout::kLatticeCells; ++r) {
    for (int c = 0; c < layout::kLatticeCells; ++c) {
      if (grid[r][c] == '-' || (c == 3 && r == 3)) continue;
      const bool chosen = c == 3 && r == 5;
      paintPeg(canvas, lattice.cellX(c), lattice.cellY(r), kPegRadius * unit * 1.08f,
               chosen ? PegLook::Selected : PegLook::Plain);
    }
  }
  canvas.fill(
      {0, 0, s, s}, [&](float x, float y) { return std::abs(tile(x, y) + 1) - 1.0f; },
      withAlpha(palette::kSheenWhite, 0.16f));
  return std::move(canvas).finish();
}

}  // namespace

Image paintIcon(int size) {
  return paintIconDesign(size, 29.0f, false);
}

// A launcher cuts a maskable icon to its own shape, keeping at least the circle of 40 % of the
// size around the middle: the felt reaches every edge, and the board, smaller, stays inside it.
Image paintMaskableIcon(int size) {
  return paintIconDesign(size, 23.0f, true);
}

}  // namespace pegleap::art
