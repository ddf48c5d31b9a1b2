// SDL_GetPrefPath makes the directory when it is missing; failing that, the game keeps nothing.
#include "frontends/sdl/storage.hpp"

#include <SDL.h>

#include <cstdio>

namespace pegleap::sdl {

std::filesystem::path storageDirectory() {
  char* path = SDL_GetPrefPath("Pegleap", "Pegleap");
  if (path == nullptr) {
    std::fprintf(stderr, "pegleap: no place to keep results, they will not be saved (%s)\n",
                 SDL_GetError());
    return {};
  }
  std::filesystem::path directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace pegleap::sdl
