// The dialog's colours come from the palette; a held button is darker and sinks onto its depth.
#include "art/dialog_look.hpp"

#include <cstdint>

#include "art/palette.hpp"

namespace pegleap::art {

namespace {

constexpr int kPanelRadius = 28;
constexpr int kButtonRadius = 26;
constexpr int kButtonDepth = 6;
constexpr int kHeldButtonLift = 2;

Rgba8 darker(Rgba8 c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
          static_cast<std::uint8_t>(c.b * 3 / 4), c.a};
}

}  // namespace

DialogLook dialogLook(const DialogLayout& layout, const DialogPicture& dialog) {
  const Rect& panel = layout.panel;
  DialogLook look;
  look.rects.push_back({{panel.w, panel.h},
                        kPanelRadius,
                        palette::kDialogPanelFill,
                        palette::kDialogPanelEdge,
                        {panel.x, panel.y}});
  for (std::size_t i = 0; i < layout.buttons.size() && i < dialog.buttons.size(); ++i) {
    const Rect& button = layout.buttons[i];
    // The first button is the one Enter chooses (OK, Yes); a second one (No) is the quieter one.
    const bool primary = i == 0;
    Rgba8 fill = primary ? palette::kDialogYesFill : palette::kDialogNoFill;
    const Rgba8 edge = primary ? palette::kDialogYesEdge : palette::kDialogNoEdge;
    const bool held = dialog.held && *dialog.held == static_cast<int>(i);
    if (held) fill = darker(fill);
    const int lift = held ? kHeldButtonLift : kButtonDepth;
    const Point face{button.x, button.y + kButtonDepth - lift};
    look.rects.push_back({{button.w, button.h},
                          kButtonRadius,
                          darker(edge),
                          darker(edge),
                          {button.x, button.y + kButtonDepth}});
    look.rects.push_back({{button.w, button.h}, kButtonRadius, fill, edge, face});
    look.labels.push_back({face.x + button.w / 2, face.y + button.h / 2});
  }
  return look;
}

}  // namespace pegleap::art
