// Drawing a modal dialog over the screen: a dimmed layer, a panel with the text, big buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/sdl/canvas.hpp"
#include "platform/geometry.hpp"

namespace pegleap::sdl {

struct DialogView {
  std::string text;
  std::vector<std::string> buttons;  // left to right: "OK", or "Yes" and "No"
  std::optional<int> held;           // the button under a pointer that is down
};

struct LogicalRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool holds(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct DialogLayout {
  LogicalRect panel;
  int textTop = 0;
  std::vector<LogicalRect> buttons;
};

// The panel is as tall as its text needs, centred on the canvas.
DialogLayout layoutDialog(Text& text, const DialogView& view);

// Draws the dialog over whatever the renderer holds; the screen should be drawn first.
void drawDialog(Canvas& canvas, const DialogView& view);

// The button at a logical point, if any.
std::optional<int> dialogButtonAt(Text& text, const DialogView& view, Point point);

inline constexpr Colour kDimColour{6, 12, 12, 150};

}  // namespace pegleap::sdl
