// Drawing a modal dialog over the screen: a dimmed layer, a panel with the text, big buttons.
#pragma once

#include <optional>
#include <string>

#include "frontends/sdl/canvas.hpp"
#include "platform/dialog_layout.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

// A dialog's text as it is rendered: wrapped to the dialog's text width, centred, its lines
// balanced.
TextPiece dialogTextPiece(const std::string& text);

// The dialog's layout, with its text measured by the canvas's fonts.
DialogLayout layoutDialog(Text& text, const DialogPicture& dialog);

// Draws the dialog over whatever the renderer holds; the screen should be drawn first.
void drawDialog(Canvas& canvas, const DialogPicture& dialog);

// The button at a logical point, if any.
std::optional<int> dialogButtonAt(Text& text, const DialogPicture& dialog, Point point);

}  // namespace pegleap::sdl
