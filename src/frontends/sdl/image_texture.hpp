// Turning a painted art::Image into an SDL texture, and the texture's owner.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>

#include "art/art.hpp"

namespace pegleap::sdl {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class Blend { Alpha, Opaque };

// The order of an image's bytes: as the art paints them (R, G, B, A), or already reordered into
// the textures' own format (see toTextureOrder).
enum class ByteOrder { Painted, Texture };

// Textures are kept in the format of the window's surface, so the software renderer copies and
// blends them on its fast paths instead of converting every pixel of every frame.
inline constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Reorders the bytes of a painted image in place, so that making its texture is a plain copy;
// worth doing on a worker thread.
void toTextureOrder(art::Image& image);

// A texture with the image's pixels; null (with SDL's error set) when it cannot be made. An opaque
// image is copied without blending, which is several times faster.
Texture makeTexture(SDL_Renderer* renderer, const art::Image& image, Blend blend = Blend::Alpha,
                    ByteOrder order = ByteOrder::Painted);
// The same, from an image painted in bands: bands of one width, top to bottom, no row left out.
Texture makeTexture(SDL_Renderer* renderer, std::span<const art::Image> bands, Blend blend,
                    ByteOrder order);

// A surface that shares the image's pixels (painted order): the image must outlive it.
Surface wrapImage(const art::Image& image);

}  // namespace pegleap::sdl
