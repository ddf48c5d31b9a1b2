// Where a dialog's panel, text and buttons stand on the canvas; the same on every frontend, so
// that a press chooses the button the player sees.
#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/picture.hpp"

namespace pegleap {

inline constexpr TextStyle kDialogTextStyle{30, false};
inline constexpr TextStyle kDialogButtonStyle{36, true};
inline constexpr int kDialogPanelWidth = 512;
inline constexpr int kDialogPadding = 40;
// The text is wrapped to this logical width, centred.
inline constexpr int kDialogTextWidth = kDialogPanelWidth - 2 * kDialogPadding;

struct DialogLayout {
  Rect panel;
  int textTop = 0;
  std::vector<Rect> buttons;  // left to right
};

// The panel is as tall as its text needs (`textHeight`, the wrapped text's logical height as the
// frontend's fonts measure it), centred on the canvas, with big buttons along its bottom.
DialogLayout layoutDialog(int textHeight, int buttonCount);

// The button at a logical point, if any.
std::optional<int> dialogButtonAt(const DialogLayout& layout, Point point);

}  // namespace pegleap
