// What drawing a picture put where, in device pixels and in drawing order: each image's
// rectangle and each piece of text's, for a test to set beside what another frontend drew.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace pegleap::sdl {

struct DrawnPiece {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  std::string text;  // a text's own, one line or a whole wrapped paragraph
  SDL_Rect rect{0, 0, 0, 0};
};
using DrawLog = std::vector<DrawnPiece>;

}  // namespace pegleap::sdl
