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

// A resizable "Pegleap" window with the software renderer; either may be null on failure.
Window openWindow();

}  // namespace pegleap::sdl
