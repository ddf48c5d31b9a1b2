// The main loop runs the game's logic on a fixed 60 Hz clock, draws only when something visible
// changed, and sleeps in SDL in between; when no input waits and no timer runs it sleeps until the
// player acts, so an idle game costs next to nothing.
#include "platform/sdl/main_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "game.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl/banner.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/dialogs.hpp"
#include "platform/sdl/first_screen.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/image_texture.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/scene_drawer.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/sdl/storage.hpp"
#include "platform/sdl/window_setup.hpp"

namespace pegleap::sdl {

namespace {

// Even when idle the loop looks up now and then, so nothing can keep it asleep for good.
constexpr int kIdleWaitMs = 500;

class MainLoop : public DialogHost {
 public:
  MainLoop(SDL_Window* window, SDL_Renderer* renderer, FontFiles fonts)
      : window_(window),
        canvas_(renderer, std::move(fonts)),
        store_(storageDirectory()),
        dialogs_(window, canvas_, *this),
        runtime_(Facilities{dialogs_, sound_, banner_, store_}),
        game_(runtime_) {}

  bool fontsOpen() { return canvas_.text().openable(); }
  void take(FirstScreenPainter& painter, PreparedText lines) {
    painter.handTo(canvas_);
    canvas_.text().adopt(std::move(lines));
  }
  void run();

  void drawScreen() override { drawScene(canvas_, runtime_, banner_.shown()); }
  void passOn(const SDL_Event& event) override {
    if (event.type == SdlSound::readyEvent()) sound_.musicReady();
  }

 private:
  void handle(const SDL_Event& event);
  void drawIfChanged();
  void afterFirstFrame();
  bool over() const { return dialogs_.closeRequested() || runtime_.ended(); }
  // Whether a frame run now would change nothing: no input is waiting and no timer runs.
  bool idle() const;

  SDL_Window* window_;
  Canvas canvas_;
  SdlBanner banner_;
  SdlSound sound_;
  IniFileStore store_;
  SdlDialogs dialogs_;
  Runtime runtime_;
  Game game_;

  std::vector<PointerEvent> input_;
  int backPresses_ = 0;
  bool windowChanged_ = true;
  std::uint64_t drawnVersion_ = 0;
  std::uint64_t drawnBanner_ = 0;
  std::uint64_t drawnDialogs_ = 0;
  std::string drawnScreen_;
};

void MainLoop::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    dialogs_.requestClose();
  } else if (isBackKeyPress(event)) {
    ++backPresses_;
  } else if (auto pointer = pointerEvent(event, window_, canvas_.box())) {
    input_.push_back(*pointer);
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED: windowChanged_ = true; break;
      default: break;
    }
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    windowChanged_ = true;
  } else {
    passOn(event);
  }
}

void MainLoop::drawIfChanged() {
  if (!windowChanged_ && drawnDialogs_ == dialogs_.closedCount() &&
      drawnVersion_ == runtime_.drawVersion() && drawnBanner_ == banner_.version() &&
      drawnScreen_ == runtime_.screenName()) {
    return;
  }
  canvas_.refreshSize();
  drawScreen();
  SDL_RenderPresent(canvas_.renderer());
  windowChanged_ = false;
  drawnVersion_ = runtime_.drawVersion();
  drawnBanner_ = banner_.version();
  drawnScreen_ = runtime_.screenName();
  drawnDialogs_ = dialogs_.closedCount();
}

// What the first screen does not need waits until it is shown: the icon, the sound.
void MainLoop::afterFirstFrame() {
  art::Image icon = art::paintIcon(64);
  if (Surface surface = wrapImage(icon)) SDL_SetWindowIcon(window_, surface.get());
  sound_.start();
}

void MainLoop::run() {
  game_.start();
  drawIfChanged();
  afterFirstFrame();

  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  const Uint64 period = ticksPerSecond / kFrameRate;
  Uint64 deadline = SDL_GetPerformanceCounter() + period;
  while (!over()) {
    if (idle()) {
      // With no input waiting and no timer running, a frame could change nothing at all; so the
      // loop sleeps until the player does something, and the clock starts afresh from there.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0) handle(event);
      drawIfChanged();
      deadline = SDL_GetPerformanceCounter();
      continue;
    }
    // Sleep in SDL until the next frame is due, taking the events as they come.
    for (Uint64 now = SDL_GetPerformanceCounter(); now < deadline && !over();
         now = SDL_GetPerformanceCounter()) {
      const double left = static_cast<double>(deadline - now) * 1000 / ticksPerSecond;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(left)))) != 0) {
        handle(event);
      }
    }
    if (over()) break;

    // Each press of the back key is down in exactly one frame, even two in quick succession.
    const bool backDown = backPresses_ > 0;
    if (backDown) --backPresses_;
    std::vector<PointerEvent> input;
    input.swap(input_);
    runtime_.runFrame(input, backDown);
    if (over()) break;
    drawIfChanged();

    // After a dialog (no frames run while it is open) or a stall, the clock starts afresh rather
    // than running the missed frames in a burst.
    deadline += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now > deadline + 4 * period) deadline = now + period;
  }
}

bool MainLoop::idle() const {
  if (!input_.empty() || backPresses_ > 0) return false;
  for (const auto& object : runtime_.objects()) {
    if (object->live() && object->timerRunning()) return false;
  }
  return true;
}

}  // namespace

int runGame() {
  // fontconfig reads its caches while SDL opens the window; the first frame needs both.
  std::future<std::optional<FirstScreenText>> text;
  try {
    text = std::async(std::launch::async, prepareFirstScreenText);
  } catch (const std::system_error&) {
    // No thread to be had (under a tight memory limit, say): the text is made here instead,
    // when it is first needed.
    text = std::async(std::launch::deferred, prepareFirstScreenText);
  }
  FirstScreenPainter painter;

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pegleap: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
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
      auto loop =
          std::make_unique<MainLoop>(window.window.get(), window.renderer.get(), prepared->files);
      loop->take(painter, std::move(prepared->lines));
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
