// An LD_PRELOAD probe that writes the monotonic time of a program's first presented SDL frame,
// and, when asked, of every frame it presents.
//
// It wraps SDL_RenderPresent, SDL_UpdateWindowSurface and SDL_GL_SwapWindow, the ways an SDL2
// program shows a frame (SDL's own renderers reach the last two internally, not through these
// symbols, so one frame is never seen twice). Each call goes straight on to SDL's own function;
// after the first one returns, the probe writes CLOCK_MONOTONIC in nanoseconds to the file named by
// PEGLEAP_PROBE_OUT, once. Without that variable the probe does nothing at all. The baseline and
// the game are measured through the same probe, so whatever it costs is the same on both sides.
//
// With PEGLEAP_PROBE_LOG set, every presented frame also appends one line to that file: its
// CLOCK_MONOTONIC time in nanoseconds. A bench that clicks reads the first line after its click
// as the moment the window's pixels changed. Each line is one write to a file opened for appending,
// so a reader sees whole lines only.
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

static long long monotonic_ns(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + (long long)now.tv_nsec;
}

static void log_frame(long long when) {
  static int fd = -2;  // -2: not opened yet, -1: no log asked for or it cannot be opened
  if (fd == -2) {
    const char* path = getenv("PEGLEAP_PROBE_LOG");
    fd = path == NULL || path[0] == '\0'
             ? -1
             : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  if (fd < 0) return;
  char text[32];
  int length = snprintf(text, sizeof text, "%lld\n", when);
  if (write(fd, text, (size_t)length) != length) {
    close(fd);
    fd = -1;
  }
}

static void note_frame(void) {
  const long long when = monotonic_ns();
  log_frame(when);
  if (atomic_flag_test_and_set(&already_written)) return;
  const char* path = getenv("PEGLEAP_PROBE_OUT");
  if (path == NULL || path[0] == '\0') return;
  char text[32];
  int length = snprintf(text, sizeof text, "%lld\n", when);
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
  note_frame();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (real == NULL) *(void**)&real = real_function("SDL_UpdateWindowSurface");
  int result = real(window);
  note_frame();
  return result;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  if (real == NULL) *(void**)&real = real_function("SDL_GL_SwapWindow");
  real(window);
  note_frame();
}
