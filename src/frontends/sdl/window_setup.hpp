// Opening the game's window and its software renderer.
#pragma once

#include <SDL.h>

#include <memory>

namespace pegleap::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

struct Window {
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;  // destroyed before the window
};

// The largest window of the canvas's shape, up to its own size, that fits the usable area.
void windowSize(int usableWidth, int usableHeight, int& width, int& height);

// Whether SDL, with no display to reach, fell back on a video driver that shows nothing: a game
// that nobody can see would play its music for ever. A driver named on purpose (`requested`, the
// SDL_VIDEODRIVER setting, null when there is none) is the caller's choice and stands.
bool drawsNowhere(const char* driver, const char* requested);

inline constexpr const char* kNoDisplayMessage =
    "pegleap: there is no display to show the game on (is DISPLAY or WAYLAND_DISPLAY set?)";

// A resizable "Pegleap" window with the software renderer; either may be null on failure.
Window openWindow();

}  // namespace pegleap::sdl
