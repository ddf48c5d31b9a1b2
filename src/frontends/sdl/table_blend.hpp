// A translucent colour laid over a surface from a table of bytes that SDL itself filled in.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "art/colour.hpp"

namespace pegleap::sdl {

// The software renderer blends a translucent fill one pixel at a time, with multiplications and
// divisions that cost about 10 ms over a phone's whole window: more than all the rest of a
// dialog's frame. But each byte of a blended pixel is a function of the same byte before it
// alone, so SDL is asked once to blend every value of a byte (a row of 256 pixels of the target's
// format), and from then on the fill is four table look-ups per pixel, the very bytes SDL would
// have written. A second row, its bytes shuffled, checks that the SDL at hand blends so; if not,
// there is no table and the fill is left to SDL.
class TableBlend {
 public:
  static std::optional<TableBlend> measure(Uint32 format, art::Rgba8 colour);

  Uint32 format() const { return format_; }
  art::Rgba8 colour() const { return colour_; }
  // Blends the rows [first, end) of a surface of the table's format.
  void apply(SDL_Surface* surface, int first, int end) const;
  // One pixel, blended.
  Uint32 blend(Uint32 pixel) const {
    return bytes_[0][pixel & 0xff] | bytes_[1][(pixel >> 8) & 0xff] << 8 |
           bytes_[2][(pixel >> 16) & 0xff] << 16 | bytes_[3][pixel >> 24] << 24;
  }

 private:
  Uint32 format_ = 0;
  art::Rgba8 colour_{0, 0, 0, 0};
  std::array<std::array<Uint32, 256>, 4> bytes_{};
};

// The surface a software renderer draws into, with everything queued for it drawn: the named one
// (a renderer made for a surface), or else the window's of a window's software renderer; null
// for any other renderer, whose pixels are not the program's to touch.
SDL_Surface* drawnSurface(SDL_Renderer* renderer, SDL_Surface* named);

}  // namespace pegleap::sdl
