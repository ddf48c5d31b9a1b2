// Uploading painted images: the art paints straight-alpha RGBA, converted once, at upload.
#include "frontends/sdl/image_texture.hpp"

#include <utility>

namespace pegleap::sdl {

// Carries painted pixels into SDL by two routes: makeTexture copies them into a streaming texture,
// while wrapImage lends the image's own memory to a surface. toTextureOrder can do the conversion
// beforehand, in place. The image doesn't record its byte order, so an image converted that way
// must reach makeTexture with ByteOrder::Texture, or its colours are converted twice.
void toTextureOrder(art::Image& image) {
  const int pitch = image.width * 4;
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                    kTextureFormat, image.rgba.data(), pitch);
}

Texture makeTexture(SDL_Renderer* renderer, const art::Image& image, Blend blend, ByteOrder order) {
  return makeTexture(renderer, std::span<const art::Image>(&image, 1), blend, order);
}

Texture makeTexture(SDL_Renderer* renderer, std::span<const art::Image> bands, Blend blend,
                    ByteOrder order) {
  if (bands.empty()) return nullptr;
  const int width = bands.front().width;
  int height = 0;
  for (const art::Image& band : bands) {
    if (band.width != width) return nullptr;
    height += band.height;
  }
  if (width <= 0 || height <= 0) return nullptr;
  Texture texture(
      SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  auto* row = static_cast<Uint8*>(pixels);
  for (const art::Image& band : bands) {
    SDL_ConvertPixels(width, band.height,
                      order == ByteOrder::Painted ? Uint32{SDL_PIXELFORMAT_RGBA32} : kTextureFormat,
                      band.rgba.data(), width * 4, kTextureFormat, row, pitch);
    row += static_cast<std::ptrdiff_t>(band.height) * pitch;
  }
  SDL_UnlockTexture(texture.get());
  SDL_SetTextureBlendMode(texture.get(),
                          blend == Blend::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
}

Surface wrapImage(const art::Image& image) {
  // SDL only reads through the pointer here; the cast is what its C interface asks for.
  void* pixels = const_cast<std::uint8_t*>(image.rgba.data());
  return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32,
                                                    image.width * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace pegleap::sdl
