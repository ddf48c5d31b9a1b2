// An LD_PRELOAD probe that writes the monotonic time of a program's first presented SDL frame.
//
// It wraps SDL_RenderPresent, SDL_UpdateWindowSurface and SDL_GL_SwapWindow, the ways an SDL2
// program shows a frame (SDL's own renderers reach the last two internally, not through these
// symbols, so one frame is never seen twice). Each call goes straight on to SDL's own function;
// after the first one returns, the probe writes CLOCK_MONOTONIC in nanoseconds to the file named by
// PEGLEAP_PROBE_OUT, once. Without that variable the probe does nothing at all. The baseline and
// the game are measured through the same probe, so whatever it costs is the same on both sides.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// Opaque stand-ins for SDL's types: the probe needs their addresses only, not SDL's headers.
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

static atomic_flag already_written = ATOMIC_FLAG_INIT;

static void note_first_frame(void) {
  if (atomic_flag_test_and_set(&already_written)) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* path = getenv("PEGLEAP_PROBE_OUT");
  if (path == NULL || path[0] == '\0') return;
  char text[32];
  int length = snprintf(text, sizeof text, "%lld\n",
                        (long long)now.tv_sec * 1000000000LL + (long long)now.tv_nsec);
  // Written under a temporary name and renamed, so a reader never sees half a number.
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.part", path) >= (int)sizeof temporary) return;
  int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t written = write(fd, text, (size_t)length);
  close(fd);
  if (written == length) rename(temporary, path);
}

static void* real_function(const char* name) {
  void* function = dlsym(RTLD_NEXT, name);
  if (function == NULL) {
    fprintf(stderr, "first_frame_probe: %s not found after the probe\n", name);
    abort();
  }
  return function;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (real == NULL) *(void**)&real = real_function("SDL_RenderPresent");
  real(renderer);
  note_first_frame();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (real == NULL) *(void**)&real = real_function("SDL_UpdateWindowSurface");
  int result = real(window);
  note_first_frame();
  return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  if (real == NULL) *(void**)&real = real_function("SDL_GL_SwapWindow");
  real(window);
  note_first_frame();
}
