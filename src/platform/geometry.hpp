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

}  // namespace pegleap
