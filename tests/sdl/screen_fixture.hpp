// A whole game on the headless facilities, drawn by the real frontend's code into a surface.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/sdl/canvas.hpp"
#include "frontends/sdl/dialog_drawer.hpp"
#include "frontends/sdl/fonts.hpp"
#include "frontends/sdl/scene_drawer.hpp"
#include "game_fixture.hpp"
#include "platform/layout.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba, Rgba) = default;
  int distance(Rgba other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
  }
  int brightness() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// SDL with the dummy video driver: no display is needed, and nothing is shown.
class SdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

// An output of a given size in real pixels, with the renderer and the canvas the game uses.
class Screen {
 public:
  Screen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    std::optional<FontFiles> fonts = findFonts();
    if (fonts && renderer_ != nullptr) canvas_ = std::make_unique<Canvas>(renderer_, *fonts);
  }
  ~Screen() {
    canvas_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool ready() const { return canvas_ != nullptr; }
  Canvas& canvas() { return *canvas_; }
  SDL_Surface* surface() const { return surface_; }

  // Finishes the drawing so that the surface holds it.
  void finish() { SDL_RenderFlush(renderer_); }

  Rgba device(int x, int y) const {
    Uint32 value = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }
  // The colour at a logical point, through the letterbox.
  Rgba at(Point p) const {
    const Letterbox& box = canvas_->box();
    return device(box.deviceX(p.x), box.deviceY(p.y));
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  void save(const std::string& name) const { IMG_SavePNG(surface_, (name + ".png").c_str()); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
};

// The game as the headless tests run it, with game.ini in a fresh directory.
// How many pixels of two outputs of one size differ.
inline int differingPixels(const Screen& a, const Screen& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.device(x, y) == b.device(x, y) ? 0 : 1;
  }
  return differing;
}

struct DrawnGame {
  TemporaryDirectory storage;
  std::ostringstream transcript;
  std::unique_ptr<scenario::Session> session;

  // The best results are written before the game starts, as an earlier run would have left them.
  explicit DrawnGame(const std::string& ini = "") {
    if (!ini.empty()) std::ofstream(storage.path() / "game.ini") << ini;
    session = std::make_unique<scenario::Session>(storage.path(), transcript);
  }
  Runtime& runtime() { return session->runtime(); }
  HeadlessFacilities& facilities() { return session->facilities(); }

  void draw(Screen& screen) {
    screen.canvas().refreshSize();
    drawPicture(screen.canvas(), runtime().picture());
    screen.finish();
  }
  void tap(Point p) {
    runtime().press(p);
    runtime().release(p);
  }
};

// A screen a test reaches from a fresh game: its name, the taps that reach it, and the dialog
// laid over its picture, if any.
struct ScreenCase {
  const char* name;
  std::function<void(DrawnGame&)> reach;
  std::optional<DialogPicture> dialog;
};

// The screens of a tour: the main menu, the info screen, both pages, a board, the board's
// question and a result's message.
inline const std::vector<ScreenCase>& tourScreens() {
  const auto tap = [](Point p) { return [p](DrawnGame& g) { g.tap(p); }; };
  static const std::vector<ScreenCase> all = {
      {"the main menu", [](DrawnGame&) {}, std::nullopt},
      {"the info screen", tap(layout::kInfoButton), std::nullopt},
      {"the first page", tap(layout::kPlayButton), std::nullopt},
      {"the second page",
       [](DrawnGame& g) {
         g.tap(layout::kPlayButton);
         g.tap(layout::kRightArrow);
       },
       std::nullopt},
      {"a board",
       [](DrawnGame& g) {
         g.tap(layout::kPlayButton);
         g.tap(layout::pageButton(1, 2));
       },
       std::nullopt},
      {"a board's question",
       [](DrawnGame& g) {
         g.tap(layout::kPlayButton);
         g.tap(layout::pageButton(0, 1));
       },
       questionDialog("Are you sure you want to quit?")},
      {"a message", [](DrawnGame&) {}, messageDialog("Great!!! 1 peg left on the board.")},
  };
  return all;
}

}  // namespace pegleap::sdl
