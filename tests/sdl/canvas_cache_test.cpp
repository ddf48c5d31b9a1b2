// The canvas keeps what the picture on show needs and a budget of the rest; nothing piles up over
// a tour, and a screen drawn from what was kept looks as one drawn from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontends/sdl/first_screen.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

class CanvasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans"; }

  std::size_t screenBytes() const {
    return static_cast<std::size_t>(screen.width()) * screen.height() * 4;
  }

  Screen screen{kCanvasWidth, kCanvasHeight};
  DrawnGame game;
};

// Over the info screen, both pages, boards of both hole sets and a question, the canvas holds
// what is on show and, beside it, no more than its budget of the small images of the rest; each
// of the five backdrops is kept once painted, and none is painted twice.
TEST_F(CanvasCacheTest, NothingPilesUpOverATourOfTheScreens) {
  Canvas& canvas = screen.canvas();
  EXPECT_GE(canvas.keptBudget(), screenBytes());
  std::set<Backdrop> shown;
  auto check = [&](const char* where) {
    game.draw(screen);
    SCOPED_TRACE(where);
    EXPECT_TRUE(
        canvas.backdrops().contains(Canvas::backdropKey(game.runtime().picture().backdrop)));
    EXPECT_LE(canvas.textures().bytes(), canvas.keptBudget() + screenBytes());
    EXPECT_LE(canvas.backdrops().bytes(), 5 * screenBytes());
    EXPECT_LE(canvas.text().rendered().bytes(), 2 * screenBytes());
    shown.insert(game.runtime().picture().backdrop);
    EXPECT_EQ(canvas.backdrops().count(), shown.size()) << "each backdrop shown, and no other";
  };
  check("menu");
  game.tap(layout::kInfoButton);
  check("info");
  game.runtime().runFrame({}, true);  // the back key: to the main menu
  check("menu again");
  EXPECT_TRUE(canvas.backdrops().contains(Canvas::backdropKey(Backdrop::Info)))
      << "the screen left is kept for the way back";
  for (const bool secondPage : {false, true}) {
    game.tap(layout::kPlayButton);
    check("first page");
    if (secondPage) {
      game.tap(layout::kRightArrow);
      check("second page");
    }
    game.tap(layout::pageButton(1, 2));
    check("a board");
    Picture question = game.runtime().picture();
    question.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, {}};
    drawPicture(screen.canvas(), question);
    game.facilities().queueAnswer(true);
    game.runtime().runFrame({}, true);
    check("menu after yes");
  }
  EXPECT_GE(shown.size(), 4u) << "the menu, the info screen, the pages and a board at least";
}

// A screen seen again is drawn from the images kept when it was left; it looks exactly as the
// same screen drawn by a canvas that paints everything afresh. Along the way: menu, first page,
// a board, the page again, the menu again, and the board again.
TEST(CanvasKeptTest, AScreenSeenAgainLooksAsOneDrawnFromNothing) {
  Screen toured{kCanvasWidth, kCanvasHeight};
  ASSERT_TRUE(toured.ready());
  DrawnGame game;
  using Step = std::function<void(DrawnGame&)>;
  std::vector<Step> steps;
  auto visit = [&](const Step& step, const char* where) {
    SCOPED_TRACE(where);
    step(game);
    steps.push_back(step);
    game.draw(toured);
    Screen fresh{kCanvasWidth, kCanvasHeight};
    ASSERT_TRUE(fresh.ready());
    DrawnGame replayed;
    for (const Step& s : steps) s(replayed);
    replayed.draw(fresh);
    EXPECT_EQ(replayed.runtime().picture().backdrop, game.runtime().picture().backdrop);
    EXPECT_EQ(differingPixels(toured, fresh), 0);
  };
  const auto tap = [](Point p) { return [p](DrawnGame& g) { g.tap(p); }; };
  // The back key, and yes should it ask whether to leave.
  const Step back = [](DrawnGame& g) {
    g.facilities().queueAnswer(true);
    g.runtime().runFrame({}, true);
  };
  game.draw(toured);
  visit(tap(layout::kPlayButton), "the first page");
  visit(tap(layout::pageButton(1, 2)), "a board");
  visit(back, "the menu");
  visit(tap(layout::kPlayButton), "the page again");
  visit(tap(layout::kRightArrow), "the second page");
  visit(tap(layout::pageButton(0, 0)), "a board of the second page");
}

// Seen again, a screen's images are found, not painted: the cache is the same after a redraw.
TEST_F(CanvasCacheTest, ARedrawPaintsNothingNew) {
  game.tap(layout::kPlayButton);
  game.draw(screen);
  const std::size_t count = screen.canvas().textures().count();
  const std::size_t bytes = screen.canvas().textures().bytes();
  game.draw(screen);
  EXPECT_EQ(screen.canvas().textures().count(), count);
  EXPECT_EQ(screen.canvas().textures().bytes(), bytes);
}

// A dialog's panel and its buttons' two layers are painted with the rest of what the picture
// needs, side by side, before it is drawn: drawing it then paints nothing more.
TEST_F(CanvasCacheTest, ADialogsPanelAndButtonsArePaintedBeforeItIsDrawn) {
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  game.draw(screen);
  Canvas& canvas = screen.canvas();
  const std::size_t before = canvas.textures().count();
  Picture question = game.runtime().picture();
  question.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, {}};
  canvas.prepare(question);
  EXPECT_EQ(canvas.textures().count(), before + 5) << "the panel and two layers of two buttons";
  drawPicture(canvas, question);
  EXPECT_EQ(canvas.textures().count(), before + 5);
  // A held button is darker: its face is a new image, painted before it is drawn as well.
  question.dialog->held = 1;
  canvas.prepare(question);
  EXPECT_EQ(canvas.textures().count(), before + 6);
}

// What is painted while the window opens is all the first frame shows: an image left out would
// be painted as that frame is drawn, starting the painting threads on the way.
TEST(FirstScreenPainterTest, HandsTheCanvasEveryImageOfTheFirstScreen) {
  Screen screen{kCanvasWidth, kCanvasHeight};
  ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans";
  DrawnGame game;
  const Picture& picture = game.runtime().picture();
  FirstScreenPainter painter(picture);
  const std::vector<art::Image> painted = painter.handTo(screen.canvas());
  const Canvas& canvas = screen.canvas();
  EXPECT_TRUE(canvas.backdrops().contains(Canvas::backdropKey(picture.backdrop)));
  // Two buttons of one look (the menu's two pills) share one image.
  std::set<std::string> images;
  for (const PictureItem& item : picture.items) {
    const auto* sprite = std::get_if<SpriteItem>(&item);
    if (sprite == nullptr || sprite->image == Sprite::None) continue;
    images.insert(Canvas::spriteKey(sprite->image, sprite->frame));
    EXPECT_TRUE(canvas.textures().contains(Canvas::spriteKey(sprite->image, sprite->frame)))
        << spriteName(sprite->image) << " frame " << sprite->frame;
  }
  const int sprites = static_cast<int>(images.size());
  EXPECT_GE(sprites, 4) << "the main menu's three buttons and the sound toggle";
  EXPECT_EQ(painted.size(), static_cast<std::size_t>(FirstScreenPainter::kBackdropBands + sprites))
      << "every image painted is handed back, to be freed after the first frame";
}

// The backdrop painted in bands while the window opens, and the buttons beside it, look exactly
// as what the canvas paints itself when nothing was painted then.
TEST(FirstScreenPainterTest, TheFirstScreenLooksExactlyAsOnePaintedInPlace) {
  Screen plain{kCanvasWidth, kCanvasHeight};
  Screen ahead{kCanvasWidth, kCanvasHeight};
  ASSERT_TRUE(plain.ready() && ahead.ready()) << "no renderer or no DejaVu Sans";
  DrawnGame game;
  FirstScreenPainter painter(game.runtime().picture());
  static_cast<void>(painter.handTo(ahead.canvas()));
  game.draw(plain);
  game.draw(ahead);
  EXPECT_EQ(differingPixels(plain, ahead), 0);
}

}  // namespace
}  // namespace pegleap::sdl
