// How a dialog looks on every frontend: the dimmed layer, the panel, the two kinds of button,
// and the smooth rounded rectangle they are all painted with.
#pragma once

#include <cstdint>

#include "art/art.hpp"

namespace pegleap::art {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// The layer over the screen while a dialog is open.
inline constexpr Rgba kDimColour{6, 12, 12, 150};

// A dark panel like the info page's, with a gold edge.
inline constexpr Rgba kDialogPanelFill{30, 44, 44, 250};
inline constexpr Rgba kDialogPanelEdge{205, 170, 110, 255};
inline constexpr int kDialogPanelRadius = 28;  // logical pixels
// The first button (OK, Yes: what Enter chooses) in orange; a second one (No) in quieter teal.
inline constexpr Rgba kDialogYesFill{226, 128, 36, 255};
inline constexpr Rgba kDialogYesEdge{120, 60, 20, 255};
inline constexpr Rgba kDialogNoFill{38, 138, 144, 255};
inline constexpr Rgba kDialogNoEdge{18, 74, 80, 255};
inline constexpr int kDialogButtonRadius = 26;
// A darker copy this far below a button gives it its depth; a held button sinks onto it.
inline constexpr int kDialogButtonDepth = 6;
inline constexpr int kDialogButtonHeldLift = 2;

// Three quarters of the colour's brightness, its alpha kept: a held button, a button's base.
constexpr Rgba darker(Rgba c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
          static_cast<std::uint8_t>(c.b * 3 / 4), c.a};
}

// A rounded rectangle of device pixels with an edge line `edgeWidth` wide; its coverage comes
// from its distance field, so the corners stay smooth at any scale.
Image paintRoundedRect(int width, int height, double radius, double edgeWidth, Rgba fill,
                       Rgba edge);

}  // namespace pegleap::art
