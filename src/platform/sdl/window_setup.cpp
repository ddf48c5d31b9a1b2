// The software renderer starts several times faster and with a fraction of the memory of
// llvmpipe's OpenGL, and the game redraws rarely, so it is the one the game uses.
#include "platform/sdl/window_setup.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/geometry.hpp"

namespace pegleap::sdl {

void windowSize(int usableWidth, int usableHeight, int& width, int& height) {
  double scale = 1.0;
  if (usableWidth > 0 && usableHeight > 0) {
    scale = std::min({1.0, static_cast<double>(usableWidth) / kCanvasWidth,
                      static_cast<double>(usableHeight) / kCanvasHeight});
  }
  width = std::max(1, static_cast<int>(std::floor(kCanvasWidth * scale)));
  height = std::max(1, static_cast<int>(std::floor(kCanvasHeight * scale)));
}

bool drawsNowhere(const char* driver, const char* requested) {
  if (driver == nullptr || (requested != nullptr && *requested != '\0')) return false;
  const std::string_view name(driver);
  return name == "offscreen" || name == "dummy";
}

Window openWindow() {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  int width = 0;
  int height = 0;
  windowSize(usable.w, usable.h, width, height);

  Window opened;
  opened.window.reset(SDL_CreateWindow("Pegleap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!opened.window) return opened;
  opened.renderer.reset(SDL_CreateRenderer(opened.window.get(), -1, SDL_RENDERER_SOFTWARE));
  return opened;
}

}  // namespace pegleap::sdl
