// Where the logical canvas lies in the window's real pixels: one uniform scale, centred.
#pragma once

#include "platform/geometry.hpp"

namespace pegleap::sdl {

struct Letterbox {
  int outputWidth = kCanvasWidth;
  int outputHeight = kCanvasHeight;
  double scale = 1.0;  // device pixels per logical pixel
  int left = 0;        // device pixels from the output's edge to the canvas
  int top = 0;

  // The largest canvas that fits the output, centred in it; the rest is the letterbox.
  static Letterbox fit(int outputWidth, int outputHeight);

  // A device pixel offset of a logical coordinate, relative to the canvas's top-left corner.
  int device(int logical) const;
  int deviceX(int logicalX) const { return left + device(logicalX); }
  int deviceY(int logicalY) const { return top + device(logicalY); }
  // A logical point for a point in device pixels (it may lie outside the canvas).
  Point logical(double deviceX, double deviceY) const;
};

}  // namespace pegleap::sdl
