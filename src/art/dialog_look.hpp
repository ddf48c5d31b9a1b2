// How a dialog looks over its layout: a dark panel, and big buttons standing on a darker copy of
// themselves, the first (OK, Yes) orange, a second (No) teal. Every frontend draws these.
#pragma once

#include <vector>

#include "art/colour.hpp"
#include "platform/dialog_layout.hpp"
#include "platform/geometry.hpp"
#include "platform/picture.hpp"

namespace pegleap::art {

// A rounded rectangle of the dialog: its logical size, corners, colours and top left corner.
struct DialogRect {
  Size size;
  int radius = 0;
  Rgba8 fill{0, 0, 0, 0};
  Rgba8 edge{0, 0, 0, 0};
  Point topLeft;
};

struct DialogLook {
  // The panel, then each button's depth below it and its face, in drawing order.
  std::vector<DialogRect> rects;
  // Where each button's label is centred, on its face.
  std::vector<Point> labels;
};

DialogLook dialogLook(const DialogLayout& layout, const DialogPicture& dialog);

// Each button's two rectangles in `rects`: its depth, then its face.
inline const DialogRect& buttonDepth(const DialogLook& look, std::size_t button) {
  return look.rects[1 + 2 * button];
}
inline const DialogRect& buttonFace(const DialogLook& look, std::size_t button) {
  return look.rects[2 + 2 * button];
}

}  // namespace pegleap::art
