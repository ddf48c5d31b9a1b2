// One picture, two frontends: the desktop's drawer and the browser's painter put every image at
// the same device rectangle and every piece of text at the same place, in the same order, item
// by item. Text is set by each frontend's own fonts (SDL_ttf's wrapping here, lines measured and
// placed by the page's layout there), so a line may stand a pixel or two apart; nothing more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/sdl/draw_log.hpp"
#include "frontends/web/picture_painter.hpp"
#include "frontends/web/text_layout.hpp"
#include "platform/layout.hpp"
#include "recording_canvas.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// Words separated by single spaces: a paragraph, whichever way its lines were broken.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  std::string joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The browser's drawing, as calls in order, once the painter paints in full at the scale.
std::vector<web::canvas::DrawnCall> paintedInTheBrowser(const Picture& picture, double scale,
                                                        const FontFiles& fonts) {
  web::canvas::record(fonts);
  web::PicturePainter painter;
  painter.setScale(scale);
  painter.paint(picture);  // the first paint at a scale may be a preview
  web::canvas::record(fonts);
  painter.paint(picture);
  return web::canvas::recorded();
}

// Compares one text piece of the desktop with the browser's lines from `next` on; gives the
// index after the lines it took.
std::size_t compareText(const DrawnPiece& piece, const std::vector<web::canvas::DrawnCall>& calls,
                        std::size_t next, int tolerance) {
  std::vector<web::canvas::DrawnLine> lines;
  std::string joined;
  while (next < calls.size() && calls[next].isLine && words(joined) != words(piece.text)) {
    lines.push_back(calls[next].line);
    joined += " " + calls[next].line.text;
    ++next;
  }
  EXPECT_EQ(words(joined), words(piece.text)) << "the browser's lines are not this text";
  if (lines.empty()) return next;
  const web::canvas::DrawnLine& first = lines.front();
  const double ascent = web::kFontAscent * first.pixelSize;
  EXPECT_NEAR(piece.rect.y + ascent, first.baseline, tolerance) << piece.text;
  const double skip = web::kFontLineSkip * first.pixelSize;
  EXPECT_NEAR(piece.rect.h, skip * static_cast<double>(lines.size()),
              tolerance + static_cast<double>(lines.size()))
      << piece.text << ": " << lines.size() << " lines in the browser";
  for (const web::canvas::DrawnLine& line : lines) {
    if (line.centred) {
      EXPECT_NEAR(piece.rect.x + piece.rect.w / 2.0, line.x, tolerance) << line.text;
    } else {
      EXPECT_NEAR(piece.rect.x, line.x, tolerance) << line.text;
    }
  }
  return next;
}

class SamePicture : public ::testing::TestWithParam<int> {};

TEST_P(SamePicture, EveryItemStandsWhereTheOtherFrontendPutsIt) {
  const int factor = GetParam();
  std::optional<FontFiles> fonts = findFonts();
  ASSERT_TRUE(fonts) << "no DejaVu Sans";
  for (const ScreenCase& c : tourScreens()) {
    SCOPED_TRACE(c.name);
    // A best of 1 and one of 5 on the first page: a medal, and a result written small.
    DrawnGame game("[board_settings]\nRCrest = 1\nR32_33_english = 5\n");
    c.reach(game);
    Picture picture = game.runtime().picture();
    if (c.dialog) picture.dialog = c.dialog;

    Screen screen{kCanvasWidth * factor, kCanvasHeight * factor};
    ASSERT_TRUE(screen.ready());
    screen.canvas().refreshSize();
    const double scale = screen.canvas().box().scale;
    ASSERT_EQ(screen.canvas().box().left, 0);
    ASSERT_EQ(screen.canvas().box().top, 0);
    DrawLog desktop;
    screen.canvas().logInto(&desktop);
    drawPicture(screen.canvas(), picture);
    screen.canvas().logInto(nullptr);
    const std::vector<web::canvas::DrawnCall> browser = paintedInTheBrowser(picture, scale, *fonts);

    const int tolerance = 2 * factor;
    std::size_t next = 0;
    int texts = 0;
    for (const DrawnPiece& piece : desktop) {
      ASSERT_LT(next, browser.size()) << "the browser drew less";
      if (piece.kind == DrawnPiece::Kind::Image) {
        ASSERT_FALSE(browser[next].isLine)
            << "the browser drew the line \"" << browser[next].line.text << "\" for an image";
        const web::canvas::DrawnImage& image = browser[next].image;
        EXPECT_EQ(image.x, piece.rect.x);
        EXPECT_EQ(image.y, piece.rect.y);
        EXPECT_EQ(image.width, piece.rect.w);
        EXPECT_EQ(image.height, piece.rect.h);
        ++next;
      } else {
        ASSERT_TRUE(browser[next].isLine)
            << "the browser drew an image for \"" << piece.text << '"';
        next = compareText(piece, browser, next, tolerance);
        ++texts;
      }
    }
    EXPECT_EQ(next, browser.size()) << "the browser drew more than the desktop";
    EXPECT_GT(texts, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, SamePicture, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "x" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace pegleap::sdl
