// A translucent colour laid over a surface from a table of bytes that SDL itself filled in.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// A white image tinted and laid over a surface, as SDL_RenderCopy blends a texture with a colour
// and an alpha modulation: the way text is drawn. SDL's path for a modulated blend is its slowest,
// per pixel and per byte; but with white pixels each byte blended is a function of the image's
// alpha and the same byte before it alone, so SDL is asked once to blend every pair (256 alphas
// over 256 values) and the copy becomes four look-ups per pixel. A second blend with shuffled
// bytes checks that the SDL at hand blends so; if not, there is no table.
class TableCopy {
 public:
  static std::optional<TableCopy> measure(Uint32 format, art::Rgba8 tint);

  Uint32 format() const { return format_; }
  art::Rgba8 tint() const { return tint_; }
  // Lays the image (white ARGB8888 pixels with their alpha, `pitch` bytes a row) with its top
  // left corner at (x, y) of the surface, clipped to it, over the surface's rows [first, end).
  void apply(SDL_Surface* surface, const void* pixels, int pitch, int width, int height, int x,
             int y, int first, int end) const;
  Uint32 blend(Uint32 alpha, Uint32 pixel) const {
    const auto& t = bytes_[alpha];
    return Uint32{t[0][pixel & 0xff]} | Uint32{t[1][(pixel >> 8) & 0xff]} << 8 |
           Uint32{t[2][(pixel >> 16) & 0xff]} << 16 | Uint32{t[3][pixel >> 24]} << 24;
  }

 private:
  Uint32 format_ = 0;
  art::Rgba8 tint_{0, 0, 0, 0};
  bool clearIsNothing_ = false;  // an alpha of 0 leaves every byte as it was
  std::vector<std::array<std::array<Uint8, 256>, 4>> bytes_;  // by alpha, then byte
};

// The surface a software renderer draws into, with everything queued for it drawn: the named one
// (a renderer made for a surface), or else the window's of a window's software renderer; null
// for any other renderer, whose pixels are not the program's to touch.
SDL_Surface* drawnSurface(SDL_Renderer* renderer, SDL_Surface* named);

}  // namespace pegleap::sdl
