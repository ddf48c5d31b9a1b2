// The dialog's geometry: padding around the text, a row of buttons large enough for a thumb.
#include "platform/dialog_layout.hpp"

namespace pegleap {

namespace {

// Works out a dialog's rectangles from its text height and button count, centred on the canvas.
// Hit testing then reads those same rectangles, so a press is judged against the layout it is
// given.
constexpr int kButtonHeight = 96;
constexpr int kButtonGap = 28;
constexpr int kSingleButtonWidth = 240;

}  // namespace

DialogLayout layoutDialog(int textHeight, int buttonCount) {
  DialogLayout layout;
  const int height = kDialogPadding + textHeight + kDialogPadding + kButtonHeight + kDialogPadding;
  layout.panel = {(kCanvasWidth - kDialogPanelWidth) / 2, (kCanvasHeight - height) / 2,
                  kDialogPanelWidth, height};
  layout.textTop = layout.panel.y + kDialogPadding;
  // A dialog without buttons still has the button row's height in its panel.
  if (buttonCount <= 0) return layout;
  // Several buttons share the text width after the gaps are taken out: three buttons give up 56
  // pixels to two gaps. Division drops any remainder, so the row is centred by its real width.
  const int buttonWidth = buttonCount == 1
                              ? kSingleButtonWidth
                              : (kDialogTextWidth - kButtonGap * (buttonCount - 1)) / buttonCount;
  const int rowWidth = buttonWidth * buttonCount + kButtonGap * (buttonCount - 1);
  const int top = layout.panel.y + height - kDialogPadding - kButtonHeight;
  for (int i = 0; i < buttonCount; ++i) {
    layout.buttons.push_back({(kCanvasWidth - rowWidth) / 2 + i * (buttonWidth + kButtonGap), top,
                              buttonWidth, kButtonHeight});
  }
  return layout;
}

// The index follows the order the buttons were laid out in, left to right; a point in a gap or
// outside the row gives nothing.
std::optional<int> dialogButtonAt(const DialogLayout& layout, Point point) {
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].holds(point)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace pegleap
