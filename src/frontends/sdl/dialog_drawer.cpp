// The dialog's look: a dark panel like the info page's, ivory text, orange and teal buttons.
#include "frontends/sdl/dialog_drawer.hpp"

#include "art/dialog_look.hpp"

namespace pegleap::sdl {

namespace {

Colour sdlColour(art::Rgba c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

DialogLayout layoutDialog(Text& text, const DialogPicture& dialog) {
  const int textHeight =
      text.wrappedHeight(dialog.text, kDialogTextStyle, kDialogTextWidth, Align::Centre);
  return pegleap::layoutDialog(textHeight, static_cast<int>(dialog.buttons.size()));
}

void drawDialog(Canvas& canvas, const DialogPicture& view) {
  canvas.fillOutput(sdlColour(art::kDimColour));
  const DialogLayout layout = layoutDialog(canvas.text(), view);
  const Rect& panel = layout.panel;
  canvas.drawAt(
      canvas.roundedRect({panel.w, panel.h}, art::kDialogPanelRadius,
                         sdlColour(art::kDialogPanelFill), sdlColour(art::kDialogPanelEdge)),
      {panel.x, panel.y});
  canvas.text().drawWrapped(view.text, kDialogTextStyle, panel.x + kDialogPadding, layout.textTop,
                            kDialogTextWidth, Align::Centre);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& button = layout.buttons[i];
    // The first button is the one Enter chooses (OK, Yes); a second one (No) is the quieter one.
    const bool primary = i == 0;
    art::Rgba fill = primary ? art::kDialogYesFill : art::kDialogNoFill;
    const art::Rgba edge = primary ? art::kDialogYesEdge : art::kDialogNoEdge;
    const bool held = view.held && *view.held == static_cast<int>(i);
    if (held) fill = art::darker(fill);
    // A darker copy below gives the button its depth; a held button sinks onto it.
    const int depth = art::kDialogButtonDepth;
    const int lift = held ? art::kDialogButtonHeldLift : depth;
    const Colour base = sdlColour(art::darker(edge));
    canvas.drawAt(canvas.roundedRect({button.w, button.h}, art::kDialogButtonRadius, base, base),
                  {button.x, button.y + depth});
    canvas.drawAt(canvas.roundedRect({button.w, button.h}, art::kDialogButtonRadius,
                                     sdlColour(fill), sdlColour(edge)),
                  {button.x, button.y + depth - lift});
    canvas.text().drawLine(view.buttons[i], kDialogButtonStyle,
                           {button.x + button.w / 2, button.y + depth - lift + button.h / 2});
  }
}

std::optional<int> dialogButtonAt(Text& text, const DialogPicture& dialog, Point point) {
  return pegleap::dialogButtonAt(layoutDialog(text, dialog), point);
}

}  // namespace pegleap::sdl
