// The info screen's paragraphs and a question's text and panel, made ahead while the screen that
// leads to them is on show, are drawn as the very pixels made when they are first needed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/dialog_layout.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"
#include "screens/captions.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// Shows the game's picture as the main loop does, painting ahead what it leads to; without
// `ahead` the picture names no text ahead, so everything is rendered when it is first drawn.
void show(DrawnGame& game, Screen& screen, bool ahead) {
  game.draw(screen);
  Picture picture = game.runtime().picture();
  if (!ahead) {
    picture.upcomingText.clear();
    picture.upcomingDialogs.clear();
  }
  screen.canvas().paintAhead(picture);
}

void waitForAhead(Screen& screen) {
  waitForAhead(screen, [&] { return screen.canvas().textAhead().settled(); });
}

class TextAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ahead.ready() && plain.ready()); }
  Screen ahead{1080, 1920};
  Screen plain{1080, 1920};
  DrawnGame aheadGame;
  DrawnGame plainGame;
};

// The main menu names the info screen's paragraphs: they are rendered while the menu is on show,
// within their budget, handed over whole on the first visit, and the screen looks the same.
TEST_F(TextAheadTest, TheInfoScreensParagraphsAreMadeWhileTheMenuIsOnShow) {
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  waitForAhead(ahead);
  const TextAhead& made = ahead.canvas().textAhead();
  const std::size_t window = std::size_t{1080} * 1920 * 4;
  EXPECT_GT(made.bytes(), window / 4) << "nine paragraphs at a phone's size";
  EXPECT_LE(made.bytes(), window);
  EXPECT_EQ(plain.canvas().textAhead().bytes(), 0u);
  // The last job told the drawing thread, which is how the game's loop knows to make the textures.
  SDL_PumpEvents();
  SDL_Event told;
  EXPECT_GE(SDL_PeepEvents(&told, 1, SDL_GETEVENT, TextAhead::madeEvent(), TextAhead::madeEvent()),
            1);
  const std::size_t renderedBefore = ahead.canvas().text().rendered().count();

  aheadGame.tap(layout::kInfoButton);
  plainGame.tap(layout::kInfoButton);
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  EXPECT_EQ(made.bytes(), 0u) << "the info screen names nothing ahead, and took all it was made";
  EXPECT_GE(ahead.canvas().text().rendered().count(), renderedBefore + 9);
  EXPECT_EQ(differingPixels(ahead, plain), 0);
}

// A player quicker than the painting threads: the info screen opened at once, while its
// paragraphs are still being made, takes what is made, makes the rest itself and looks the same.
TEST_F(TextAheadTest, AScreenOpenedBeforeItsTextIsMadeLooksTheSame) {
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  aheadGame.tap(layout::kInfoButton);
  plainGame.tap(layout::kInfoButton);
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  EXPECT_TRUE(ahead.canvas().textAhead().settled());
  EXPECT_EQ(ahead.canvas().textAhead().bytes(), 0u);
  EXPECT_EQ(differingPixels(ahead, plain), 0);
}

// A board names the question the back key asks: its text, its buttons' words, its panel and its
// buttons are made while the board is on show, and the question looks the same.
TEST_F(TextAheadTest, ABoardsQuestionIsMadeWhileTheBoardIsOnShow) {
  for (DrawnGame* game : {&aheadGame, &plainGame}) {
    game->tap(layout::kPlayButton);
    game->tap(layout::pageButton(0, 1));
  }
  show(aheadGame, ahead, true);
  show(plainGame, plain, false);
  waitForAhead(ahead);
  const TextAhead& made = ahead.canvas().textAhead();
  const Text& text = ahead.canvas().text();
  const std::string question = text.keyOf(dialogTextPiece(kLeaveBoardQuestion));
  EXPECT_TRUE(made.holds(question));
  EXPECT_TRUE(made.holds(text.keyOf({"Yes", kDialogButtonStyle})));
  const std::size_t images = ahead.canvas().textures().count();

  // The tests' game answers its questions at once, so the question is put in the picture here,
  // as the runtime opens it.
  Picture asked = aheadGame.runtime().picture();
  asked.dialog = questionDialog(kLeaveBoardQuestion);
  for (Screen* screen : {&ahead, &plain}) {
    drawPicture(screen->canvas(), asked);
    screen->finish();
  }
  EXPECT_FALSE(made.holds(question));
  EXPECT_EQ(made.bytes(), 0u) << "the panel and the buttons were handed over too";
  EXPECT_EQ(ahead.canvas().textures().count(), images + 5);
  EXPECT_EQ(differingPixels(ahead, plain), 0);
}

// What a screen no longer leads to is let go: leaving the menu for a page drops the info
// screen's paragraphs, made or being made.
TEST_F(TextAheadTest, WhatIsNoLongerOneStepAwayIsLetGo) {
  show(aheadGame, ahead, true);
  waitForAhead(ahead);
  EXPECT_GT(ahead.canvas().textAhead().bytes(), 0u);
  aheadGame.tap(layout::kPlayButton);
  show(aheadGame, ahead, true);
  EXPECT_EQ(ahead.canvas().textAhead().bytes(), 0u);
}

}  // namespace
}  // namespace pegleap::sdl
