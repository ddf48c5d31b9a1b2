// At a phone's size the canvas holds one screen's images: what a screen left shows is let go
// when the next is drawn, but for a budget of small images, and nothing piles up over a tour.
#include <gtest/gtest.h>

#include "platform/layout.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

constexpr Backdrop kBackdrops[] = {Backdrop::Menu, Backdrop::Info, Backdrop::SelectionPage,
                                   Backdrop::Board33, Backdrop::Board37};

class CanvasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans"; }

  // The backdrops the canvas keeps.
  std::vector<Backdrop> keptBackdrops() {
    std::vector<Backdrop> kept;
    for (const Backdrop b : kBackdrops) {
      if (screen.canvas().textures().contains(Canvas::backdropKey(b))) kept.push_back(b);
    }
    return kept;
  }
  std::size_t screenBytes() const {
    return static_cast<std::size_t>(screen.width()) * screen.height() * 4;
  }

  Screen screen{1080, 1920};
  DrawnGame game;
};

TEST_F(CanvasCacheTest, LeavingAScreenLetsGoOfItsBackdropButKeepsTheSmallImages) {
  game.draw(screen);
  EXPECT_EQ(keptBackdrops(), std::vector<Backdrop>{Backdrop::Menu});
  game.tap(layout::kInfoButton);
  game.draw(screen);
  EXPECT_EQ(keptBackdrops(), std::vector<Backdrop>{Backdrop::Info});
  // The menu's buttons are small: they are kept for the way back.
  EXPECT_TRUE(screen.canvas().textures().contains(Canvas::spriteKey(Sprite::ButtonPlay, 0)));
}

// Over the info screen, both pages and boards of both hole sets, the canvas never holds more
// than the screen on show (one backdrop, twelve cards, the pieces) and its budget of the rest.
TEST_F(CanvasCacheTest, NothingPilesUpOverATourOfTheScreens) {
  Canvas& canvas = screen.canvas();
  EXPECT_EQ(canvas.keptBudget(), screenBytes() / 4);
  auto check = [&](const char* where) {
    game.draw(screen);
    SCOPED_TRACE(where);
    EXPECT_EQ(keptBackdrops().size(), 1u);
    EXPECT_LE(canvas.textures().bytes(), 2 * screenBytes());
    EXPECT_LE(canvas.text().rendered().bytes(), screenBytes() / 4 + screenBytes());
  };
  check("menu");
  game.tap(layout::kInfoButton);
  check("info");
  game.runtime().runFrame({}, true);  // the back key: to the main menu
  check("menu again");
  for (const bool secondPage : {false, true}) {
    game.tap(layout::kPlayButton);
    check("first page");
    EXPECT_GT(canvas.cardBases().bytes(), 0u);
    if (secondPage) {
      game.tap(layout::kRightArrow);
      check("second page");
    }
    game.tap(layout::pageButton(1, 2));
    check("a board");
    EXPECT_EQ(canvas.cardBases().bytes(), 0u) << "no card on show: their bases are let go";
    // The back key asks whether to leave the board: the question over the board, then yes.
    Picture question = game.runtime().picture();
    question.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, {}};
    drawPicture(screen.canvas(), question);
    EXPECT_EQ(keptBackdrops().size(), 1u);
    game.facilities().queueAnswer(true);
    game.runtime().runFrame({}, true);
    check("menu after yes");
    EXPECT_EQ(keptBackdrops(), std::vector<Backdrop>{Backdrop::Menu});
  }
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

}  // namespace
}  // namespace pegleap::sdl
