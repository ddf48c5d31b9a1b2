// The dialog's look: a dark panel like the info page's, ivory text, orange and teal buttons.
#include "frontends/sdl/dialog_drawer.hpp"

namespace pegleap::sdl {

namespace {

constexpr int kPanelWidth = 512;
constexpr int kPadding = 40;
constexpr int kButtonHeight = 96;  // large enough for a thumb
constexpr int kButtonGap = 28;
constexpr TextStyle kMessageStyle{30, false};
constexpr TextStyle kButtonStyle{36, true};

constexpr Colour kPanelFill{30, 44, 44, 250};
constexpr Colour kPanelEdge{205, 170, 110, 255};
constexpr Colour kYesFill{226, 128, 36, 255};
constexpr Colour kNoFill{38, 138, 144, 255};
constexpr Colour kButtonEdge{120, 60, 20, 255};
constexpr Colour kNoEdge{18, 74, 80, 255};

Colour darker(Colour c) {
  return {static_cast<Uint8>(c.r * 3 / 4), static_cast<Uint8>(c.g * 3 / 4),
          static_cast<Uint8>(c.b * 3 / 4), c.a};
}

}  // namespace

DialogLayout layoutDialog(Text& text, const DialogView& view) {
  DialogLayout layout;
  const int textWidth = kPanelWidth - 2 * kPadding;
  const int textHeight = text.wrappedHeight(view.text, kMessageStyle, textWidth, Align::Centre);
  const int height = kPadding + textHeight + kPadding + kButtonHeight + kPadding;
  layout.panel = {(kCanvasWidth - kPanelWidth) / 2, (kCanvasHeight - height) / 2, kPanelWidth,
                  height};
  layout.textTop = layout.panel.y + kPadding;
  const int count = static_cast<int>(view.buttons.size());
  if (count == 0) return layout;
  const int buttonWidth = count == 1 ? 240 : (textWidth - kButtonGap * (count - 1)) / count;
  const int rowWidth = buttonWidth * count + kButtonGap * (count - 1);
  const int top = layout.panel.y + height - kPadding - kButtonHeight;
  for (int i = 0; i < count; ++i) {
    layout.buttons.push_back({(kCanvasWidth - rowWidth) / 2 + i * (buttonWidth + kButtonGap), top,
                              buttonWidth, kButtonHeight});
  }
  return layout;
}

void drawDialog(Canvas& canvas, const DialogView& view) {
  canvas.fillOutput(kDimColour);
  const DialogLayout layout = layoutDialog(canvas.text(), view);
  const LogicalRect& panel = layout.panel;
  canvas.drawAt(canvas.roundedRect({panel.w, panel.h}, 28, kPanelFill, kPanelEdge),
                {panel.x, panel.y});
  canvas.text().drawWrapped(view.text, kMessageStyle, panel.x + kPadding, layout.textTop,
                            panel.w - 2 * kPadding, Align::Centre);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const LogicalRect& button = layout.buttons[i];
    // The first button is the one Enter chooses (OK, Yes); a second one (No) is the quieter one.
    const bool primary = i == 0;
    Colour fill = primary ? kYesFill : kNoFill;
    Colour edge = primary ? kButtonEdge : kNoEdge;
    const bool held = view.held && *view.held == static_cast<int>(i);
    if (held) fill = darker(fill);
    // A darker copy below gives the button its depth; a held button sinks onto it.
    const int lift = held ? 2 : 6;
    canvas.drawAt(canvas.roundedRect({button.w, button.h}, 26, darker(edge), darker(edge)),
                  {button.x, button.y + 6});
    canvas.drawAt(canvas.roundedRect({button.w, button.h}, 26, fill, edge),
                  {button.x, button.y + 6 - lift});
    canvas.text().drawLine(view.buttons[i], kButtonStyle,
                           {button.x + button.w / 2, button.y + 6 - lift + button.h / 2});
  }
}

std::optional<int> dialogButtonAt(Text& text, const DialogView& view, Point point) {
  const DialogLayout layout = layoutDialog(text, view);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].holds(point)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace pegleap::sdl
