// Measuring SDL's blend of a translucent fill byte by byte, and replaying it from the table.
#include "frontends/sdl/table_blend.hpp"

#include <algorithm>
#include <memory>

namespace pegleap::sdl {

namespace {

// Two look-up tables are filled by letting a throwaway software renderer blend every possible byte
// value, then replayed straight onto surface pixels. Each measure call paints a probe surface,
// reads the blended bytes back and checks them against a second, shuffled area; a mismatch or a
// failed SDL call it tests for gives no table. A measured table is only read by apply, which takes
// a range of rows, so a surface can be done in separate bands. drawnSurface finds the surface
// those rows belong to and flushes the renderer's queue first, so direct writes land on top of
// what was drawn before.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// The byte of a row's second pixel row that checks the table: each byte a different shuffle
// of the values, so that a blend mixing bytes would show.
Uint32 shuffled(int i) {
  // Every factor is odd, so each byte runs through all 256 values as i goes from 0 to 255. For i =
  // 1 the bytes are 1, 38, 114 and 2 (258 wrapped), giving 0x02722601.
  const auto byte = [&](int factor, int offset) {
    return static_cast<Uint32>((i * factor + offset) & 0xff);
  };
  return byte(1, 0) | byte(7, 31) << 8 | byte(13, 101) << 16 | byte(251, 7) << 24;
}

}  // namespace

std::optional<TableBlend> TableBlend::measure(Uint32 format, art::Rgba8 colour) {
  if (SDL_BYTESPERPIXEL(format) != 4) return std::nullopt;
  std::unique_ptr<SDL_Surface, SurfaceFree> probe(
      SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, format));
  if (!probe) return std::nullopt;
  auto* rows = static_cast<Uint32*>(probe->pixels);
  // The pitch is in bytes and may include padding, so the second row is found by stride, not by
  // the width of 256.
  const int stride = probe->pitch / 4;
  for (int i = 0; i < 256; ++i) {
    // Value i sits in all four bytes: 0x80 becomes 0x80808080, so one pixel measures that value
    // for each byte position.
    rows[i] = static_cast<Uint32>(i) * 0x01010101u;
    rows[stride + i] = shuffled(i);
  }
  // Declared after the probe, the renderer is destroyed before the surface it draws into.
  std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(probe.get()));
  if (!renderer) return std::nullopt;
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
  if (SDL_RenderFillRect(renderer.get(), nullptr) != 0) return std::nullopt;
  // SDL may queue render commands; without the flush the rows could be read before they are
  // blended.
  SDL_RenderFlush(renderer.get());

  TableBlend table;
  table.format_ = format;
  table.colour_ = colour;
  for (int i = 0; i < 256; ++i) {
    for (int byte = 0; byte < 4; ++byte) table.bytes_[byte][i] = (rows[i] >> (8 * byte)) & 0xff;
  }
  for (int i = 0; i < 256; ++i) {
    if (table.blend(shuffled(i)) != rows[stride + i]) return std::nullopt;
  }
  return table;
}

// The range is not clipped here: the caller keeps it within the surface's height.
void TableBlend::apply(SDL_Surface* surface, int first, int end) const {
  for (int y = first; y < end; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] = blend(row[x]);
  }
}

std::optional<TableCopy> TableCopy::measure(Uint32 format, art::Rgba8 tint) {
  if (SDL_BYTESPERPIXEL(format) != 4) return std::nullopt;
  std::unique_ptr<SDL_Surface, SurfaceFree> white(
      SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<SDL_Surface, SurfaceFree> probe(
      SDL_CreateRGBSurfaceWithFormat(0, 256, 512, 32, format));
  if (!white || !probe) return std::nullopt;
  // The image's alpha goes down the rows; the surface's bytes along them, all four alike in the
  // top half and shuffled in the bottom half.
  const int whiteStride = white->pitch / 4;
  const int stride = probe->pitch / 4;
  auto* image = static_cast<Uint32*>(white->pixels);
  auto* rows = static_cast<Uint32*>(probe->pixels);
  for (int a = 0; a < 256; ++a) {
    for (int d = 0; d < 256; ++d) {
      image[a * whiteStride + d] = static_cast<Uint32>(a) << 24 | 0xffffffu;
      rows[a * stride + d] = static_cast<Uint32>(d) * 0x01010101u;
      // d + a shifts the shuffle by one from row to row and wraps at 256, so every alpha still
      // meets every value in each byte.
      rows[(256 + a) * stride + d] = shuffled(d + a);
    }
  }
  std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(probe.get()));
  if (!renderer) return std::nullopt;
  SDL_Texture* texture = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, 256, 256);
  if (texture == nullptr) return std::nullopt;
  SDL_UpdateTexture(texture, nullptr, white->pixels, white->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const SDL_Rect top{0, 0, 256, 256};
  const SDL_Rect bottom{0, 256, 256, 256};
  // Source and target are both 256 by 256, so nothing is scaled and texel (d, a) lands exactly on
  // pixel (d, a).
  SDL_RenderCopy(renderer.get(), texture, nullptr, &top);
  SDL_RenderCopy(renderer.get(), texture, nullptr, &bottom);
  SDL_RenderFlush(renderer.get());
  SDL_DestroyTexture(texture);

  TableCopy table;
  table.format_ = format;
  table.tint_ = tint;
  table.bytes_.resize(256);
  for (int a = 0; a < 256; ++a) {
    for (int d = 0; d < 256; ++d) {
      const Uint32 blended = rows[a * stride + d];
      for (int byte = 0; byte < 4; ++byte) {
        table.bytes_[a][byte][d] = static_cast<Uint8>(blended >> (8 * byte));
      }
    }
  }
  bool clearIsNothing = true;
  for (int a = 0; a < 256; ++a) {
    for (int d = 0; d < 256; ++d) {
      if (table.blend(a, shuffled(d + a)) != rows[(256 + a) * stride + d]) return std::nullopt;
      // Row 0 alone settles this, as its shuffled pixels carry all 256 values in each byte.
      if (a == 0 && table.blend(0, shuffled(d)) != shuffled(d)) clearIsNothing = false;
    }
  }
  table.clearIsNothing_ = clearIsNothing;
  return table;
}

void TableCopy::apply(SDL_Surface* surface, const void* pixels, int pitch, int width, int height,
                      int x, int y, int first, int end) const {
  // With y = -5, height 20 and rows [0, 8), rows 0 to 7 are drawn, starting from the image's row
  // 5. An image wholly outside leaves an empty range.
  const int top = std::max({y, first, 0});
  const int bottom = std::min({y + height, end, surface->h});
  const int left = std::max(x, 0);
  const int right = std::min(x + width, surface->w);
  for (int row = top; row < bottom; ++row) {
    const auto* from = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(row - y) * pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         static_cast<std::ptrdiff_t>(row) * surface->pitch);
    for (int column = left; column < right; ++column) {
      const Uint32 alpha = from[column - x] >> 24;
      // Skipping is allowed only when the measurement showed that alpha 0 changes nothing;
      // otherwise the table is applied here too.
      if (alpha == 0 && clearIsNothing_) continue;
      to[column] = blend(alpha, to[column]);
    }
  }
}

SDL_Surface* drawnSurface(SDL_Renderer* renderer, SDL_Surface* named) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    return nullptr;
  }
  // With a target texture set, drawing goes there and not to the surface.
  if (SDL_GetRenderTarget(renderer) != nullptr) return nullptr;
  SDL_Surface* surface = named;
  if (surface == nullptr) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (window == nullptr) return nullptr;
    // The renderer takes the window's surface when it draws; drawing what is queued makes sure
    // it holds the present one, so the one asked for here is that same surface.
    SDL_RenderFlush(renderer);
    surface = SDL_GetWindowSurface(window);
  }
  int width = 0;
  int height = 0;
  // A surface of another size than the output, or one that needs locking, is refused.
  if (surface == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 ||
      surface->w != width || surface->h != height || SDL_MUSTLOCK(surface)) {
    return nullptr;
  }
  // A named surface has not been flushed yet at this point.
  SDL_RenderFlush(renderer);
  return surface;
}

}  // namespace pegleap::sdl
