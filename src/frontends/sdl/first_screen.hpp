// The main menu's images and lines of text, made on worker threads while SDL is still opening the
// window.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "art/art.hpp"
#include "frontends/sdl/canvas.hpp"

namespace pegleap::sdl {

// The game always opens on the main menu, and painting its images takes about as long as SDL
// takes to open a window; done side by side, the first frame comes that much sooner. They are
// painted for the scale a window of the canvas's own size has, which is what nearly every
// display gives; at any other scale they are dropped and the canvas paints its own.
class FirstScreenPainter {
 public:
  static constexpr double kLikelyScale = 1.0;
  // The backdrop alone takes as long to paint as all the rest together, and the first frame waits
  // for it: it is painted in this many bands side by side.
  static constexpr int kBackdropBands = 4;

  // Paints the picture's backdrop and every image of its items, whatever the first screen shows.
  explicit FirstScreenPainter(const Picture& picture);
  // Waits for the images and hands them to the canvas. The images themselves are handed back:
  // freeing them takes the thread that does it 0.5 ms, better spent after the first frame.
  [[nodiscard]] std::vector<art::Image> handTo(Canvas& canvas);

 private:
  // An image to paint, whole or in bands from top to bottom.
  struct Plan {
    std::string key;
    Blend blend;
    std::vector<std::function<art::Image()>> bands;
  };
  // The same being painted.
  struct Job {
    std::string key;
    Blend blend;
    std::vector<std::future<art::Image>> bands;
  };
  std::future<std::vector<Job>> started_;
};

// The fonts, and the main menu's lines rendered with them for the likely scale: the fonts are
// found and the lines rendered while SDL opens the window. Nothing when DejaVu Sans is
// not installed.
struct FirstScreenText {
  FontFiles files;
  PreparedText lines;
};
std::optional<FirstScreenText> prepareFirstScreenText(const std::vector<TextLine>& lines);

// The lines of text a picture shows, to be rendered ahead.
std::vector<TextLine> linesOf(const Picture& picture);

}  // namespace pegleap::sdl
