// Writes the game's icon as a PNG, painted by the art code: used when the game is built.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/art.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "%s: the size must be a positive number of pixels\n", argv[0]);
    return 2;
  }
  pegleap::art::Image icon = pegleap::art::paintIcon(size);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr || IMG_SavePNG(surface, argv[1]) != 0) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(surface);
  return 0;
}
