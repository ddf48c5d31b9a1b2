// The software renderer starts several times faster and with a fraction of the memory of
// llvmpipe's OpenGL, and the game redraws rarely, so it is the one the game uses.
#include "frontends/sdl/window_setup.hpp"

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

namespace {

// The usable area holds the whole window only once its frame is counted: a title bar on top of
// a window as tall as the screen would push the bottom of the canvas off it. The window manager
// tells the frame's size as the window is shown, in a property change that SDL reads with the
// events, so the window shrinks then, before the first frame, and its frame is centred.
void fitFrameOnScreen(SDL_Window* window, const SDL_Rect& usable) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (usable.w <= 0 || usable.h <= 0) return;
  SDL_PumpEvents();
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  int fitWidth = 0;
  int fitHeight = 0;
  windowSize(usable.w - left - right, usable.h - top - bottom, fitWidth, fitHeight);
  if (fitWidth >= width && fitHeight >= height) return;
  SDL_SetWindowSize(window, fitWidth, fitHeight);
  // SDL places the inside of the window; centring that would leave the title bar off the top.
  SDL_SetWindowPosition(window, usable.x + left + (usable.w - left - right - fitWidth) / 2,
                        usable.y + top + (usable.h - top - bottom - fitHeight) / 2);
}

}  // namespace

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
  fitFrameOnScreen(opened.window.get(), usable);
  opened.renderer.reset(SDL_CreateRenderer(opened.window.get(), -1, SDL_RENDERER_SOFTWARE));
  return opened;
}

}  // namespace pegleap::sdl
