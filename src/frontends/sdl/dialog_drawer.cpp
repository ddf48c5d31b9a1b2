// The dialog drawn in the art's colours: a dark panel, ivory text, orange and teal buttons.
#include "frontends/sdl/dialog_drawer.hpp"

#include "art/palette.hpp"

namespace pegleap::sdl {

namespace {

using art::Rgba8;
namespace palette = art::palette;

Rgba8 darker(Rgba8 c) {
  return {static_cast<Uint8>(c.r * 3 / 4), static_cast<Uint8>(c.g * 3 / 4),
          static_cast<Uint8>(c.b * 3 / 4), c.a};
}

}  // namespace

TextPiece dialogTextPiece(const std::string& text) {
  return {text, kDialogTextStyle, kDialogTextWidth, Align::Centre, Breaks::Balanced};
}

DialogLayout layoutDialog(Text& text, const DialogPicture& dialog) {
  const TextPiece piece = dialogTextPiece(dialog.text);
  const int textHeight =
      text.wrappedHeight(piece.text, piece.style, piece.wrapWidth, piece.align, piece.breaks);
  return pegleap::layoutDialog(textHeight, static_cast<int>(dialog.buttons.size()));
}

std::vector<DialogRect> dialogRects(const DialogLayout& layout, const DialogPicture& view) {
  const Rect& panel = layout.panel;
  std::vector<DialogRect> rects{{{panel.w, panel.h},
                                 28,
                                 palette::kDialogPanelFill,
                                 palette::kDialogPanelEdge,
                                 {panel.x, panel.y}}};
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& button = layout.buttons[i];
    // The first button is the one Enter chooses (OK, Yes); a second one (No) is the quieter one.
    const bool primary = i == 0;
    Rgba8 fill = primary ? palette::kDialogYesFill : palette::kDialogNoFill;
    Rgba8 edge = primary ? palette::kDialogYesEdge : palette::kDialogNoEdge;
    const bool held = view.held && *view.held == static_cast<int>(i);
    if (held) fill = darker(fill);
    // A darker copy below gives the button its depth; a held button sinks onto it.
    const int lift = held ? 2 : 6;
    rects.push_back(
        {{button.w, button.h}, 26, darker(edge), darker(edge), {button.x, button.y + 6}});
    rects.push_back({{button.w, button.h}, 26, fill, edge, {button.x, button.y + 6 - lift}});
  }
  return rects;
}

void drawDialog(Canvas& canvas, const DialogPicture& view) {
  canvas.fillOutput(palette::kDialogDim);
  const DialogLayout layout = layoutDialog(canvas.text(), view);
  const std::vector<DialogRect> rects = dialogRects(layout, view);
  auto draw = [&](const DialogRect& r) {
    canvas.drawAt(canvas.roundedRect(r.size, r.radius, r.fill, r.edge), r.topLeft);
  };
  const Rect& panel = layout.panel;
  draw(rects[0]);
  const TextPiece piece = dialogTextPiece(view.text);
  canvas.text().drawWrapped(piece.text, piece.style, panel.x + kDialogPadding, layout.textTop,
                            piece.wrapWidth, piece.align, piece.breaks);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& button = layout.buttons[i];
    const DialogRect& face = rects[2 + 2 * i];
    draw(rects[1 + 2 * i]);
    draw(face);
    canvas.text().drawLine(view.buttons[i], kDialogButtonStyle,
                           {button.x + button.w / 2, face.topLeft.y + button.h / 2});
  }
}

std::optional<int> dialogButtonAt(Text& text, const DialogPicture& dialog, Point point) {
  return pegleap::dialogButtonAt(layoutDialog(text, dialog), point);
}

}  // namespace pegleap::sdl
