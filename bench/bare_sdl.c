// A bare SDL2 program that shows one cleared frame, then idles: the floor for the game's start-up.
// It also repaints the whole window on every click, key press and window event, so that a bench
// that clicks it sees the floor for a change of screen at the window's size. In its texture mode
// each repaint copies a whole-window texture instead of clearing: the floor for any screen that
// shows a backdrop as large as the window.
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

// Two textures of the window's size in the two clear colours, made again when the size changes;
// each repaint copies the other one, without blending, as the game copies its backdrops.
static SDL_Texture* textures[2];
static int texture_w, texture_h;

static void fill_texture(SDL_Texture* texture, int w, int h, Uint32 colour) {
  void* pixels = NULL;
  int pitch = 0;
  if (SDL_LockTexture(texture, NULL, &pixels, &pitch) != 0) return;
  for (int y = 0; y < h; ++y) {
    Uint32* row = (Uint32*)((Uint8*)pixels + (size_t)y * pitch);
    for (int x = 0; x < w; ++x) row[x] = colour;
  }
  SDL_UnlockTexture(texture);
}

static void copy_frame(SDL_Renderer* renderer) {
  static int flip = 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (w != texture_w || h != texture_h) {
    for (int i = 0; i < 2; ++i) {
      if (textures[i] != NULL) SDL_DestroyTexture(textures[i]);
      textures[i] =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (textures[i] == NULL) continue;
      SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_NONE);
      fill_texture(textures[i], w, h, 0xff2e5a3cu + (Uint32)i);
    }
    texture_w = w;
    texture_h = h;
  }
  SDL_RenderCopy(renderer, textures[flip], NULL, NULL);
  flip ^= 1;
  SDL_RenderPresent(renderer);
}

int main(int argc, char** argv) {
  if (argc != 2 || (strcmp(argv[1], "software") != 0 && strcmp(argv[1], "default") != 0 &&
                    strcmp(argv[1], "texture") != 0)) {
    fprintf(stderr, "usage: %s software|default|texture\n", argv[0]);
    return 2;
  }
  // The software mode is the cheapest way SDL can put pixels in a window: no GL context at all,
  // not even one behind the window surface. The texture mode uses the same renderer.
  const int copies = strcmp(argv[1], "texture") == 0;
  if (strcmp(argv[1], "software") == 0 || copies) {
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
  void (*repaint)(SDL_Renderer*) = copies ? copy_frame : draw_frame;
  repaint(renderer);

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
      repaint(renderer);
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (textures[i] != NULL) SDL_DestroyTexture(textures[i]);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
