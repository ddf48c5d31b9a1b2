// A bare SDL2 program that shows one cleared frame, then idles: the floor for the game's start-up.
#include <SDL.h>
#include <stdio.h>
#include <string.h>

// The game's logical canvas, so the baseline window costs what the game's window costs.
enum { kWidth = 592, kHeight = 1052 };

static void draw_frame(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0x2e, 0x5a, 0x3c, 0xff);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

int main(int argc, char** argv) {
  if (argc != 2 || (strcmp(argv[1], "software") != 0 && strcmp(argv[1], "default") != 0)) {
    fprintf(stderr, "usage: %s software|default\n", argv[0]);
    return 2;
  }
  // The software mode is the cheapest way SDL can put pixels in a window: no GL context at all,
  // not even one behind the window surface.
  if (strcmp(argv[1], "software") == 0) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (window == NULL) {
    fprintf(stderr, "bare_sdl: SDL_CreateWindow: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == NULL) {
    fprintf(stderr, "bare_sdl: SDL_CreateRenderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    fprintf(stderr, "bare_sdl: renderer %s\n", info.name);
  }
  draw_frame(renderer);

  // Sleep in the event queue until the window is closed or the process is told to stop (SDL turns
  // SIGTERM and SIGINT into a quit event), so its idle cost can be read from outside.
  SDL_Event event;
  int running = 1;
  while (running && SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) {
      running = 0;
    } else if (event.type == SDL_WINDOWEVENT &&
               (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw_frame(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
