// The wooden board: its outline from the hole set's rectangles, and its layers of paint.
#include "art/board_shape.hpp"

#include <algorithm>

#include "art/materials.hpp"
#include "art/palette.hpp"

namespace pegleap::art {
namespace {

// A block of cells, columns c0..c1 and rows r0..r1 inclusive.
struct Block {
  int c0, r0, c1, r1;
};

// The 33-hole set is a cross of two 3-cell-wide bars; the 37-hole set adds the 5 x 5 square
// that holds its four extra corner cells.
constexpr std::array<Block, 3> kBlocks = {{{2, 0, 4, 6}, {0, 2, 6, 4}, {1, 1, 5, 5}}};

}  // namespace

BoardShape::BoardShape(HoleSet set, Lattice lattice, float margin)
    : lattice_(lattice), margin_(margin), fillet_(margin * 0.7f) {
  partCount_ = set == HoleSet::Holes37 ? 3 : 2;
  for (int i = 0; i < partCount_; ++i) {
    const Block& b = kBlocks[i];
    parts_[i] = roundRectFromEdges(lattice.cellX(b.c0) - margin, lattice.cellY(b.r0) - margin,
                                   lattice.cellX(b.c1) + margin, lattice.cellY(b.r1) + margin,
                                   margin * 0.8f);
  }
}

float BoardShape::operator()(float x, float y) const {
  float d = parts_[0](x, y);
  for (int i = 1; i < partCount_; ++i) d = smoothUnion(d, parts_[i](x, y), fillet_);
  return d;
}

Box BoardShape::bounds(float extra) const {
  const float grow = margin_ + extra;
  return {lattice_.cellX(0) - grow, lattice_.cellY(0) - grow, lattice_.cellX(6) + grow,
          lattice_.cellY(6) + grow};
}

void paintWoodenBoard(Raster& canvas, const BoardShape& exactShape, std::uint32_t seed) {
  const float unit = exactShape.lattice().pitch / kBoardPitch;  // 1 on the full-size board
  const float lift = 7.0f * unit;  // the board's thickness as seen from above
  const Box area = exactShape.bounds(40.0f * unit);
  // Every layer below reads the same outline, most of them shifted a little: work it out once.
  // No layer looks further than 64 px from the outline (a shadow 16 px down and 24 px soft, the
  // groove 13 px in), so beyond that the distance is only kept roughly.
  const Raster::DistanceCache shape = canvas.cache(area, exactShape, 64.0f * unit);

  // A wide, faint shadow and a tighter, darker one beneath the board's edge, then the board's
  // side. Each is cut away where the top face will cover it whole, the cut lying deeper than
  // the layer's soft edge so that nothing visible changes; what no one sees costs nothing.
  const auto underTop = [&](float x, float y, float softness) { return -shape(x, y) - softness; };
  canvas.soft(
      area,
      [&](float x, float y) {
        return std::max(shape(x, y - 16 * unit) - 4 * unit, underTop(x, y, 24 * unit));
      },
      withAlpha(palette::kShadowBlack, 0.35f), 24 * unit);
  canvas.soft(
      area,
      [&](float x, float y) {
        return std::max(shape(x, y - lift - 2 * unit), underTop(x, y, 5 * unit));
      },
      withAlpha(palette::kShadowBlack, 0.45f), 5 * unit);
  const Colour side = palette::kWoodEdge;
  canvas.fill(
      area,
      [&](float x, float y) {
        return std::max(shape(x, y - lift), underTop(x, y, 2 * canvas.pixel()));
      },
      LinearGradient{{{0, shade(side, 0.1f)}, {1, shade(side, -0.35f)}},
                     0,
                     exactShape.lattice().cellY(0),
                     0,
                     exactShape.lattice().cellY(6)});

  // The top face: grained wood, lit from the upper left, with a rounded bevel along the edge.
  const Wood wood(area, unit, seed, canvas.pixel());
  const float bevel = 7.0f * unit;
  const float step = canvas.pixel();
  canvas.fill(area, shape, [&](float x, float y) {
    Colour c = wood(x, y);
    const float d = shape(x, y);
    if (d > -bevel) {
      const float nx = shape(x + step, y) - shape(x - step, y);
      const float ny = shape(x, y + step) - shape(x, y - step);
      const float n = length(nx, ny);
      if (n > 1e-6f) {
        // Facing the light brightens, facing away darkens, most at the very edge.
        const float facing = (-0.6f * nx - 0.8f * ny) / n;
        const float depth = 1.0f - clamp01(-d / bevel);
        c = shade(c, facing * depth * depth * (facing > 0 ? 0.45f : 0.55f));
      }
    }
    return c;
  });

  // An inlaid groove: a dark line with a thin light lip below it.
  const float inset = 13.0f * unit;
  canvas.fill(
      area, [&](float x, float y) { return std::abs(shape(x, y) + inset) - 0.9f * unit; },
      withAlpha(palette::kWoodGroove, 0.55f));
  canvas.fill(
      area,
      [&](float x, float y) {
        return std::abs(shape(x, y - 1.3f * unit) + inset) - kHairline * unit;
      },
      withAlpha(palette::kWoodGrooveLip, 0.35f));
}

}  // namespace pegleap::art
