// The dialog drawn as the art says it looks (art/dialog_look.hpp), its text by the canvas's fonts.
#include "frontends/sdl/dialog_drawer.hpp"

#include "art/dialog_look.hpp"
#include "art/palette.hpp"

namespace pegleap::sdl {

TextPiece dialogTextPiece(const std::string& text) {
  return {text, kDialogTextStyle, kDialogTextWidth, Align::Centre, Breaks::Balanced};
}

DialogLayout layoutDialog(Text& text, const DialogPicture& dialog) {
  const TextPiece piece = dialogTextPiece(dialog.text);
  const int textHeight =
      text.wrappedHeight(piece.text, piece.style, piece.wrapWidth, piece.align, piece.breaks);
  return pegleap::layoutDialog(textHeight, static_cast<int>(dialog.buttons.size()));
}

void drawDialog(Canvas& canvas, const DialogPicture& view) {
  canvas.fillOutput(art::palette::kDialogDim);
  const DialogLayout layout = layoutDialog(canvas.text(), view);
  const art::DialogLook look = art::dialogLook(layout, view);
  auto draw = [&](const art::DialogRect& r) {
    canvas.drawAt(canvas.roundedRect(r.size, r.radius, r.fill, r.edge), r.topLeft);
  };
  draw(look.rects.front());
  const TextPiece piece = dialogTextPiece(view.text);
  canvas.text().drawWrapped(piece.text, piece.style, layout.panel.x + kDialogPadding,
                            layout.textTop, piece.wrapWidth, piece.align, piece.breaks);
  for (std::size_t i = 0; i < look.labels.size(); ++i) {
    draw(art::buttonDepth(look, i));
    draw(art::buttonFace(look, i));
    canvas.text().drawLine(view.buttons[i], kDialogButtonStyle, look.labels[i]);
  }
}

// Lays the dialog out afresh and tests against the layout, which ignores `held`, so a button's
// area stays put while its face sinks.
std::optional<int> dialogButtonAt(Text& text, const DialogPicture& dialog, Point point) {
  return pegleap::dialogButtonAt(layoutDialog(text, dialog), point);
}

}  // namespace pegleap::sdl
