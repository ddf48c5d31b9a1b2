// The letterbox arithmetic, kept apart from SDL so the mapping is the same for drawing and input.
#include "frontends/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace pegleap::sdl {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
  Letterbox box;
  box.outputWidth = std::max(outputWidth, 1);
  box.outputHeight = std::max(outputHeight, 1);
  box.scale = std::min(static_cast<double>(box.outputWidth) / kCanvasWidth,
                       static_cast<double>(box.outputHeight) / kCanvasHeight);
  box.left = static_cast<int>(std::lround((box.outputWidth - kCanvasWidth * box.scale) / 2));
  box.top = static_cast<int>(std::lround((box.outputHeight - kCanvasHeight * box.scale) / 2));
  return box;
}

int Letterbox::device(int logical) const {
  return static_cast<int>(std::lround(logical * scale));
}

Point Letterbox::logical(double deviceX, double deviceY) const {
  return {static_cast<int>(std::floor((deviceX - left) / scale)),
          static_cast<int>(std::floor((deviceY - top) / scale))};
}

}  // namespace pegleap::sdl
