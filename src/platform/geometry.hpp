// Whole-pixel points and sizes on the game's logical canvas.
#pragma once

namespace pegleap {

// The canvas every screen is laid out on; frontends scale it to the window.
inline constexpr int kCanvasWidth = 592;
inline constexpr int kCanvasHeight = 1052;

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int w = 0;
  int h = 0;
};

// A box by its top-left corner and size; it holds the points of its left and top edges but not
// those of its right and bottom ones, so boxes that touch never share a point.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool holds(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Point centre() const { return {x + w / 2, y + h / 2}; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace pegleap
