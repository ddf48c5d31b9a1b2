// Show me midway, the daily puzzle and the record screen, drawn by the real drawing code and
// checked where a fault would show; the pictures are kept for the README.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "art/art.hpp"
#include "board/board.hpp"
#include "board/show_me.hpp"
#include "platform/layout.hpp"
#include "records/player_record.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

int ivoryPixels(const Screen& screen, int left, int top, int right, int bottom) {
  int count = 0;
  const art::Rgba8 ivory = art::kTextColour;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      count += screen.at({x, y}).distance({ivory.r, ivory.g, ivory.b, 255}) < 24 ? 1 : 0;
    }
  }
  return count;
}

// Pixels of a sprite drawn centred on a point that differ from the image, where it is opaque.
int mismatches(const Screen& screen, Point centre, const art::Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
      const Rgba painted{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
      if (painted.a != 255) continue;
      const Point p{centre.x - image.width / 2 + x, centre.y - image.height / 2 + y};
      count += screen.at(p).distance(painted) > 8 ? 1 : 0;
    }
  }
  return count;
}

const ShowMe* showOf(DrawnGame& game) {
  for (const auto& overlay : game.runtime().overlays()) {
    if (const auto* show = dynamic_cast<const ShowMe*>(overlay.get())) return show;
  }
  return nullptr;
}

class LearningScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans"; }
  void frames(int count) {
    for (int i = 0; i < count; ++i) game.runtime().runFrame();
  }
  Screen screen{kCanvasWidth, kCanvasHeight};
  DrawnGame game;
};

TEST_F(LearningScreenshotTest, ShowMeMidwayMarksItsNextJumpAndOffersToTakeOver) {
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(3, 1));  // RCrest, which the runner's advisor answers at once
  game.tap(layout::kShowMeButton);
  // Two jumps made, and the marks of the third standing before it is made.
  frames(2 * ShowMe::kJumpFrames + 8);
  game.draw(screen);
  screen.save("sdl_show_me");
  const ShowMe* show = showOf(game);
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(game.session->game().board().shownJumps(), 2);
  const std::optional<CellJump> jump = show->marked();
  ASSERT_TRUE(jump);
  EXPECT_EQ(mismatches(screen, layout::cellPoint(jump->fromColumn, jump->fromRow),
                       art::paintSprite(Sprite::HintMark, 0, 1.0)),
            0);
  EXPECT_EQ(mismatches(screen, layout::cellPoint(jump->toColumn, jump->toRow),
                       art::paintSprite(Sprite::HintMark, 1, 1.0)),
            0);
  // Undo steps back through the line; the button says Take over; the line says what it shows.
  EXPECT_EQ(mismatches(screen, layout::kUndoButton, art::paintSprite(Sprite::Undo, 0, 1.0)), 0);
  const Point button = layout::kShowMeButton;
  EXPECT_GT(ivoryPixels(screen, button.x - 50, button.y - 16, button.x + 85, button.y + 16), 150);
  EXPECT_GT(ivoryPixels(screen, 60, layout::kBoardAdviceLine.y - 12, 532,
                        layout::kBoardAdviceLine.y + 12),
            150);
}

TEST_F(LearningScreenshotTest, TheDailyPuzzleShowsItsDayStreakAndBoard) {
  game.tap(layout::kDailyButton);
  ASSERT_EQ(game.runtime().screenName(), "Daily_puzzle");
  game.draw(screen);
  screen.save("sdl_daily");
  const art::Image peg = art::paintSprite(Sprite::Peg, 0, 1.0);
  int pegs = 0;
  for (const auto& object : game.runtime().objects()) {
    if (object->live() && object->kind() == "checker") {
      EXPECT_EQ(mismatches(screen, object->position(), peg), 0);
      ++pegs;
    }
  }
  EXPECT_EQ(pegs, 7) << "Monday's puzzle is six jumps from one peg";
  for (const Point line : {layout::kBoardNameLine, layout::kBoardCountersLine}) {
    EXPECT_GT(ivoryPixels(screen, 60, line.y - 12, 532, line.y + 12), 150) << line.y;
  }
}

TEST_F(LearningScreenshotTest, TheRecordScreenListsTheTotalsAndEachBoardPlayed) {
  std::ofstream(game.storage.path() / PlayerRecord::kFile)
      << "[RCrest]\nplayed=5\nfinished=4\nbest=1\none_peg=2\none_peg_with_help=1\n"
      << "[R_Arrow]\nplayed=2\nfinished=1\nbest=3\n";
  game.tap(layout::kRecordButton);
  ASSERT_EQ(game.runtime().screenName(), "Record_room");
  game.draw(screen);
  screen.save("sdl_record");
  // The title, the totals under their heading, the boards. heading and two lines, no more.
  for (const int y : {150, 200, 232, 264, 296, 328}) {
    EXPECT_GT(ivoryPixels(screen, 40, y - 10, 552, y + 10), 100) << "no line at y " << y;
  }
  EXPECT_LT(ivoryPixels(screen, 40, 350, 552, 370), 20) << "a line too many";
}

TEST_F(LearningScreenshotTest, TheMainMenuOffersTheDailyPuzzleAndTheRecord) {
  game.draw(screen);
  screen.save("sdl_main_menu_learning");
  for (const Point button : {layout::kDailyButton, layout::kRecordButton}) {
    EXPECT_GT(ivoryPixels(screen, button.x - 100, button.y - 16, button.x + 100, button.y + 16),
              150)
        << "no caption at x " << button.x;
    // The pill's face at its left end, clear of the caption.
    const art::Image pill = art::paintSprite(Sprite::Pill, 0, 1.0);
    EXPECT_LE(screen.at({button.x - 95, button.y - 10})
                  .distance({pill.rgba[((28) * pill.width + 15) * 4],
                             pill.rgba[((28) * pill.width + 15) * 4 + 1],
                             pill.rgba[((28) * pill.width + 15) * 4 + 2], 255}),
              12);
  }
}

}  // namespace
}  // namespace pegleap::sdl
