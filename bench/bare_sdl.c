// A bare SDL2 program that shows one cleared frame, then idles: the floor for the game's start-up.
// It also repaints the whole window on every click, key press and window event, so that a bench
// that clicks it sees the floor for a change of screen at the window's size.
#include <SDL.h>
#include <stdio.h>
#include <string.h>

// The game's logical canvas, so the baseline window costs what the game's window costs.
enum { kWidth = 592, kHeight = 1052 };

// Each repaint flips the lowest bit of the blue, so every pixel really changes while the colour
// still reads as the one clear colour.
static void draw_frame(SDL_Renderer* renderer) {
  static int flip = 0;
  SDL_SetRenderDrawColor(renderer, 0x2e, 0x5a, (Uint8)(0x3c + flip), 0xff);
  flip ^= 1;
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
    } else if ((event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) ||
               event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
               (event.type == SDL_KEYDOWN && event.key.repeat == 0)) {
      draw_frame(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
