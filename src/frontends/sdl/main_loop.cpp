// The main loop runs the game's frames on the fixed clock, hands every input to the game the
// moment it arrives, draws only when the picture or the window changed, and sleeps in SDL in
// between; when the runtime wants no frames it sleeps until the player acts, so an idle game
// costs next to nothing. A dialog is just part of the picture: while one is open the input goes
// to it and no frame runs.
#include "frontends/sdl/main_loop.hpp"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "frontends/sdl/banner.hpp"
#include "frontends/sdl/canvas.hpp"
#include "frontends/sdl/event_router.hpp"
#include "frontends/sdl/first_screen.hpp"
#include "frontends/sdl/fonts.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/resize_settle.hpp"
#include "frontends/sdl/scene_drawer.hpp"
#include "frontends/sdl/sdl_sound.hpp"
#include "frontends/sdl/storage.hpp"
#include "frontends/sdl/window_setup.hpp"
#include "platform/frame_clock.hpp"
#include "platform/game_entry.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap::sdl {

namespace {

// Even when idle the loop looks up now and then, so nothing can keep it asleep for good.
constexpr int kIdleWaitMs = 500;

// The game and the facilities it runs on; made before the window, so that the first screen's
// picture is known while SDL is still opening it.
struct GameCore {
  GameCore() : store(storageDirectory()), runtime(Facilities{sound, banner, store}) {
    game = makeGame(runtime);
  }
  SdlBanner banner;
  SdlSound sound;
  IniFileStore store;
  Runtime runtime;
  std::unique_ptr<GameInstance> game;
};

class MainLoop {
 public:
  MainLoop(SDL_Window* window, SDL_Renderer* renderer, FontFiles fonts, GameCore& core)
      : window_(window),
        canvas_(renderer, std::move(fonts)),
        core_(core),
        router_(core.runtime, canvas_.text(), window, canvas_.box()) {}

  bool fontsOpen() { return canvas_.text().openable(); }
  void take(FirstScreenPainter& painter, PreparedText lines) {
    painted_ = painter.handTo(canvas_);
    canvas_.text().adopt(std::move(lines));
  }
  void run();

 private:
  Runtime& runtime() { return core_.runtime; }
  void handle(const SDL_Event& event);
  void drawIfChanged();
  void afterFirstFrame();
  bool over() const { return closing_ || core_.runtime.ended(); }
  // Whether a frame run now would change nothing: no timer runs, or a dialog waits for its
  // answer.
  bool idle() const { return core_.runtime.dialogOpen() || !core_.runtime.wantsFrames(); }
  // Takes the events that come until the next frame is due, each handled and drawn at once.
  void waitForNextFrame();

  static double nowMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  SDL_Window* window_;
  FrameClock clock_{kFrameRate};
  Canvas canvas_;
  GameCore& core_;
  EventRouter router_;
  bool closing_ = false;
  bool windowChanged_ = true;
  ResizeSettle settle_;
  std::uint64_t drawnVersion_ = 0;
  std::vector<art::Image> painted_;  // the first screen's images, made into textures
};

void MainLoop::handle(const SDL_Event& event) {
  // The music waits while nobody can see the game, and goes on when it is back.
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED: core_.sound.setHidden(true); break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: core_.sound.setHidden(false); break;
      // The player may have kept a result in another window of the game meanwhile: what shows
      // a stored best reads it again (a read parses the file only when it has changed).
      case SDL_WINDOWEVENT_FOCUS_GAINED: core_.runtime.storeChanged(); break;
      default: break;
    }
  }
  switch (router_.handle(event)) {
    case EventRouter::Outcome::Quit: closing_ = true; break;
    case EventRouter::Outcome::WindowChanged:
      windowChanged_ = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        settle_.resized(SDL_GetTicks64());
      }
      break;
    case EventRouter::Outcome::NotMine:
      if (event.type == SdlSound::readyEvent()) core_.sound.musicReady();
      break;
    case EventRouter::Outcome::Taken: break;
  }
}

void MainLoop::drawIfChanged() {
  if (!windowChanged_ && drawnVersion_ == runtime().pictureVersion()) return;
  if (settle_.waits(SDL_GetTicks64(), canvas_.outputAsksNewScale())) return;
  canvas_.refreshSize();
  drawPicture(canvas_, runtime().picture());
  SDL_RenderPresent(canvas_.renderer());
  windowChanged_ = false;
  drawnVersion_ = runtime().pictureVersion();
}

// What the first screen does not need waits until it is shown: the icon, the sound.
void MainLoop::afterFirstFrame() {
  painted_.clear();
  art::Image icon = art::paintIcon(64);
  if (Surface surface = wrapImage(icon)) SDL_SetWindowIcon(window_, surface.get());
  core_.sound.start();
}

void MainLoop::run() {
  drawIfChanged();
  afterFirstFrame();

  while (!over()) {
    if (idle()) {
      // With no timer running (or a dialog waiting for its answer), a frame could change nothing
      // at all; so the loop sleeps until the player does something, and the clock starts afresh
      // once the game wants frames again.
      clock_.stop();
      SDL_Event event;
      const int sleep = settle_.sleepMs(SDL_GetTicks64(), kIdleWaitMs);
      if (SDL_WaitEventTimeout(&event, sleep) != 0) handle(event);
      drawIfChanged();
      continue;
    }
    for (long due = clock_.take(nowMs()); due > 0 && !over() && !runtime().dialogOpen(); --due) {
      runtime().runFrame();
    }
    if (over()) break;
    drawIfChanged();
    waitForNextFrame();
  }
}

void MainLoop::waitForNextFrame() {
  for (double left = clock_.msUntilNext(nowMs()); left > 0 && !over() && !idle();
       left = clock_.msUntilNext(nowMs())) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(left)))) != 0) {
      handle(event);
      drawIfChanged();
    }
  }
}

// The window's pixels are fresh memory that the system maps in a page at a time as each is first
// written: at the canvas's size 2.5 MB, some 3 ms of page faults in the first frame's drawing.
// Written once on another thread while the first screen's textures are made, they cost the first
// frame nothing; what is written there is drawn over before anything is shown.
std::future<void> touchPixels(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->pixels == nullptr || surface->h <= 0) return {};
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
  auto touch = [pixels, bytes] {
    constexpr std::size_t kPage = 4096;
    for (std::size_t at = 0; at < bytes; at += kPage) pixels[at] = 0;
  };
  try {
    return std::async(std::launch::async, touch);
  } catch (const std::system_error&) {
    return {};  // no thread to be had: the first frame's drawing maps them in, as ever
  }
}

}  // namespace

int runGame() {
#ifdef __GLIBC__
  // Images as large as the window come and go as screens are left. glibc would raise its mmap
  // threshold after the first is freed and serve the next from a heap that it never gives back,
  // so the game would keep the memory of every screen it ever showed; fixed, every large image
  // is mapped on its own and returned to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // The game is made first: it is quick, and the first screen's lines of text are then known.
  GameCore core;
  std::vector<TextLine> lines = linesOf(core.runtime.picture());

  // SDL starts before any thread does: once a process has had a second thread, glibc's stdio
  // and malloc lock on every call for good, and SDL_Init has Xlib read the locale's compose
  // table a character at a time as it opens the input method (measured: 4 to 6 ms more under a
  // UTF-8 locale with one thread started and already ended, 12 ms against 16 ms).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pegleap: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  // The first screen's images are painted and its lines of text rendered while SDL opens the
  // window.
  auto prepare = [lines] { return prepareFirstScreenText(lines); };
  std::future<std::optional<FirstScreenText>> text;
  try {
    text = std::async(std::launch::async, prepare);
  } catch (const std::system_error&) {
    // No thread to be had (ulimit -u, say): the text is made here instead, when it is needed.
    text = std::async(std::launch::deferred, prepare);
  }
  FirstScreenPainter painter(core.runtime.picture());

  int status = 0;
  if (drawsNowhere(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    status = 1;
  } else {
    Window window = openWindow();
    if (!window.window || !window.renderer) {
      std::fprintf(stderr, "pegleap: cannot open the window: %s\n", SDL_GetError());
      status = 1;
    } else if (std::optional<FirstScreenText> prepared = text.get(); !prepared) {
      std::fprintf(stderr, "%s\n", kMissingFontMessage);
      status = 1;
    } else {
      std::future<void> touched = touchPixels(window.window.get());
      auto loop = std::make_unique<MainLoop>(window.window.get(), window.renderer.get(),
                                             prepared->files, core);
      loop->take(painter, std::move(prepared->lines));
      if (touched.valid()) touched.wait();
      if (!loop->fontsOpen()) {
        std::fprintf(stderr, "%s\n", kMissingFontMessage);
        status = 1;
      } else {
        loop->run();
      }
    }
  }
  // A text that was to be made here and was never needed is not made now.
  if (text.valid() && text.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
    text.wait();
  }
  SDL_Quit();
  return status;
}

}  // namespace pegleap::sdl
