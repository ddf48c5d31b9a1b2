// The page's 2D canvas as the browser's painter sees it, for a native test: every image kept and
// drawn, and every line of text, noted in device pixels; lines measured with DejaVu Sans by
// SDL_ttf, as the page measures them with the same font.
#pragma once

#include <string>
#include <vector>

#include "frontends/sdl/fonts.hpp"

namespace pegleap::web::canvas {

struct DrawnImage {
  int x = 0, y = 0, width = 0, height = 0;
  int id = 0;  // the number it is kept under
};
struct DrawnLine {
  std::string text;
  double pixelSize = 0;
  double x = 0;  // the line's left end, or its middle when centred
  double baseline = 0;
  bool centred = false;
};
// One drawing call, in order: an image or a line.
struct DrawnCall {
  bool isLine = false;
  DrawnImage image;
  DrawnLine line;
};

// Starts noting, with the fonts to measure by; the calls noted so far are forgotten.
void record(const pegleap::sdl::FontFiles& fonts);
const std::vector<DrawnCall>& recorded();
// Lets every image kept so far rest, as the page lets art away from the screen rest; wakeAll
// wakes them, as the page does once their files are read. The ids asked to wake meanwhile.
void restAll();
void wakeAll();
const std::vector<int>& wakesAsked();

}  // namespace pegleap::web::canvas
