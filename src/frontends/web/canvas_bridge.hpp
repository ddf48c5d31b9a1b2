// The few calls the web frontend makes into the page's 2D canvas (canvas.js), in device pixels.
#pragma once

#include <cstdint>
#include <string>

namespace pegleap::web::canvas {

// Keeps a copy of straight-alpha RGBA pixels under `id`, to be drawn any number of times.
void keepImage(int id, const std::uint8_t* rgba, int width, int height);
// Copies `rows` rows of straight-alpha RGBA pixels, `width` wide, into the image kept under `id`
// from its row `top` down; the image is made `width` x `height` first when there is none.
void keepRows(int id, const std::uint8_t* rgba, int width, int height, int top, int rows);
// Keeps under `id` a copy of `rows` rows of the image kept under `from`, from its row `top`.
void keepRowsOf(int id, int from, int top, int rows);
// Forgets every kept image (the scale changed, they are all the wrong size).
void dropImages();
void dropImage(int id);
// The page may let an image away from the screen rest: its pixels given back, the file it was
// stored as read again when it is next drawn. Whether any image rests now; whether the one kept
// under `id` does; and the same, asking the page to wake it when it does.
bool anyResting();
bool isResting(int id);
bool wakeIfResting(int id);
void drawImage(int id, int x, int y);
// Only `rows` rows of the image kept under `id`, from its row `top`, where they stand in it
// (the image drawn at the canvas's top left corner).
void drawRows(int id, int top, int rows);
// Stretched to `width` x `height`, smoothly.
void drawStretched(int id, int x, int y, int width, int height);
void fillRect(int x, int y, int width, int height, std::uint32_t rgba);

// Text in the game's light ink with its soft shadow below, or in the dark ink with none; `x` is
// where the line starts (left) or its middle (centred), `baseline` the baseline's y.
void drawText(const std::string& text, double pixelSize, bool bold, double x, double baseline,
              bool centred, int shadowDrop, bool dark);
// The width of a line in device pixels.
double measureText(const std::string& text, double pixelSize, bool bold);

}  // namespace pegleap::web::canvas
