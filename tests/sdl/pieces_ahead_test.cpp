// A board's pieces painted while a page is on show: handed over on the board's first visit, let
// go when no board is one step away, and the board looks just as when it paints them itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <variant>

#include "platform/layout.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// Shows the game's picture as the main loop does; without `ahead` the picture leads nowhere, so
// nothing is painted before it is first drawn.
void show(DrawnGame& game, Screen& screen, bool ahead) {
  game.draw(screen);
  Picture picture = game.runtime().picture();
  if (!ahead) picture.upcoming.clear();
  screen.canvas().paintAhead(picture);
}

void waitForPieces(Screen& screen) {
  waitForAhead(screen, [&] { return screen.canvas().piecesAhead().settled(); });
}

class PiecesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ahead.ready() && plain.ready());
    for (DrawnGame* game : {&aheadGame, &plainGame}) game->tap(layout::kPlayButton);
  }
  Screen ahead{1080, 1920};
  Screen plain{1080, 1920};
  DrawnGame aheadGame;
  DrawnGame plainGame;
};

// On a page every piece a board opens with is painted and kept, within a fraction of a window;
// the first board takes them, and looks the same as it and its first move do painting their own.
TEST_F(PiecesAheadTest, ABoardsFirstVisitTakesThePiecesPaintedOnThePage) {
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  waitForPieces(ahead);
  const PiecesAhead& pieces = ahead.canvas().piecesAhead();
  const std::size_t window = std::size_t{1080} * 1920 * 4;
  EXPECT_TRUE(pieces.holds(Canvas::spriteKey(Sprite::Peg, 0)));
  EXPECT_TRUE(pieces.holds(Canvas::spriteKey(Sprite::Hole, 1)));
  EXPECT_TRUE(pieces.holds("banner"));
  EXPECT_GT(pieces.bytes(), 0u);
  EXPECT_LE(pieces.bytes(), window / 2);
  EXPECT_EQ(plain.canvas().piecesAhead().bytes(), 0u);
  SDL_PumpEvents();
  SDL_Event told;
  EXPECT_GE(SDL_PeepEvents(&told, 1, SDL_GETEVENT, PiecesAhead::paintedEvent(),
                           PiecesAhead::paintedEvent()),
            1);

  // The board, a peg on it selected (its target and the peg it would take marked), the jump.
  for (const Point tap : {layout::pageButton(0, 1), Point{296, 352}, Point{296, 496}}) {
    aheadGame.tap(tap);
    plainGame.tap(tap);
    show(aheadGame, ahead, true);
    show(plainGame, plain, false);
    EXPECT_EQ(differingPixels(ahead, plain), 0) << tap.x << ", " << tap.y;
    if (tap == Point{296, 352}) {
      const Picture& picture = aheadGame.runtime().picture();
      EXPECT_TRUE(std::any_of(picture.items.begin(), picture.items.end(), [](const auto& item) {
        const auto* sprite = std::get_if<SpriteItem>(&item);
        return sprite != nullptr && sprite->image == Sprite::Peg && sprite->frame == 1;
      })) << "a peg was selected";
    }
  }
  EXPECT_FALSE(pieces.holds(Canvas::spriteKey(Sprite::Peg, 0))) << "the board took its pegs";
  EXPECT_EQ(pieces.bytes(), 0u) << "a board leads to no other board: the rest is let go";
  EXPECT_TRUE(ahead.canvas().textures().contains(Canvas::spriteKey(Sprite::Peg, 0)));
}

// A player quicker than the painting threads: the board opened at once waits only for the
// pieces being painted, and looks the same.
TEST_F(PiecesAheadTest, ABoardOpenedBeforeItsPiecesArePaintedLooksTheSame) {
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  aheadGame.tap(layout::pageButton(1, 0));
  plainGame.tap(layout::pageButton(1, 0));
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  EXPECT_TRUE(ahead.canvas().piecesAhead().settled());
  EXPECT_EQ(differingPixels(ahead, plain), 0);
}

// What no longer leads to a board is let go: back on the main menu nothing is kept.
TEST_F(PiecesAheadTest, LeavingThePageForTheMenuLetsThePiecesGo) {
  show(aheadGame, ahead, true);
  waitForPieces(ahead);
  EXPECT_GT(ahead.canvas().piecesAhead().bytes(), 0u);
  aheadGame.runtime().runFrame({}, true);
  ASSERT_EQ(aheadGame.runtime().picture().backdrop, Backdrop::Menu);
  show(aheadGame, ahead, true);
  EXPECT_EQ(ahead.canvas().piecesAhead().bytes(), 0u);
  EXPECT_FALSE(ahead.canvas().piecesAhead().holds("banner"));
}

}  // namespace
}  // namespace pegleap::sdl
