// The outline of a wooden board that follows its hole set, and the painting of that board.
#pragma once

#include <array>
#include <cstdint>

#include "art/raster.hpp"
#include "art/shapes.hpp"
#include "platform/hole_sets.hpp"
#include "platform/layout.hpp"

namespace pegleap::art {

// The full-size board's lattice pitch (logical pixels): the smaller boards of the cards, the
// icon and the menu's emblem keep its proportions, scaled by their own pitch over this one.
inline constexpr float kBoardPitch = static_cast<float>(layout::kLatticePitch);

// How far a small board's wood reaches beyond its outermost cells, in lattice pitches.
inline constexpr float kSmallBoardMargin = 0.47f;

// Where a board's lattice lies on a raster: cell (c, r) at (left + pitch c, top + pitch r).
struct Lattice {
  float left;
  float top;
  float pitch;
  float cellX(int column) const { return left + pitch * static_cast<float>(column); }
  float cellY(int row) const { return top + pitch * static_cast<float>(row); }
};

// The board's signed distance: a rounded outline `margin` away from the outermost cell points,
// with convex corners rounded and concave ones filleted.
class BoardShape {
 public:
  BoardShape(HoleSet set, Lattice lattice, float margin);
  float operator()(float x, float y) const;
  // The area the board covers, grown by `extra` on every side.
  Box bounds(float extra) const;
  const Lattice& lattice() const { return lattice_; }

 private:
  Lattice lattice_;
  float margin_;
  float fillet_;
  std::array<RoundRect, 3> parts_{};
  int partCount_ = 0;
};

// Paints the board: its shadow on what lies beneath, its thickness, the grained top with a
// bevelled edge, and an inlaid line that runs round it.
void paintWoodenBoard(Raster& canvas, const BoardShape& shape, std::uint32_t seed);

}  // namespace pegleap::art
