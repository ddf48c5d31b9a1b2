// Show me on a whole game: the first marks in the picture the tap itself draws, a board that
// answers nothing while the line is shown, a pace of 0.6 s a jump, and no show after the end.
#include "board/show_me.hpp"

#include <algorithm>
#include <vector>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

struct ShowMeTest : GameFixture {
  void SetUp() override { open("RCrest"); }

  ShowMe& show() {
    for (const auto& overlay : runtime().overlays()) {
      if (auto* found = dynamic_cast<ShowMe*>(overlay.get())) return *found;
    }
    throw std::logic_error("no Show me on this screen");
  }
  void tapShowMe() {
    runtime().press(layout::kShowMeButton);
    runtime().release(layout::kShowMeButton);
  }
  std::vector<Point> marks() {
    std::vector<Point> found;
    for (const PictureItem& item : runtime().picture().items) {
      if (const auto* sprite = std::get_if<SpriteItem>(&item);
          sprite != nullptr && sprite->image == Sprite::HintMark) {
        found.push_back(sprite->centre);
      }
    }
    return found;
  }
};

TEST_F(ShowMeTest, TheFirstJumpsMarksAreInThePictureTheTapDraws) {
  ASSERT_TRUE(marks().empty());
  const std::uint64_t before = runtime().pictureVersion();
  tapShowMe();
  EXPECT_GT(runtime().pictureVersion(), before);
  const std::optional<CellJump> jump = show().marked();
  ASSERT_TRUE(jump);
  const std::vector<Point> shown = marks();
  EXPECT_NE(
      std::find(shown.begin(), shown.end(), layout::cellPoint(jump->fromColumn, jump->fromRow)),
      shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), layout::cellPoint(jump->toColumn, jump->toRow)),
            shown.end());
}

TEST_F(ShowMeTest, EachJumpTakesSixTenthsOfASecond) {
  tapShowMe();
  std::vector<long> jumpFrames;
  int pegs = board().livePegs();
  for (int frame = 1; frame <= 4 * ShowMe::kJumpFrames; ++frame) {
    frames(1);
    if (board().livePegs() != pegs) {
      jumpFrames.push_back(frame);
      pegs = board().livePegs();
    }
  }
  ASSERT_GE(jumpFrames.size(), 3u);
  EXPECT_EQ(jumpFrames[0], ShowMe::kMarkFrames);
  EXPECT_EQ(jumpFrames[1] - jumpFrames[0], ShowMe::kJumpFrames);
  EXPECT_EQ(jumpFrames[2] - jumpFrames[1], ShowMe::kJumpFrames);
}

TEST_F(ShowMeTest, WhileShowingAPressOnAPegReachesNeitherPegNorHole) {
  tapShowMe();
  frames(ShowMe::kMarkFrames);
  ASSERT_TRUE(board().showing());
  facilities().clearEffects();
  // The peg at (3, 4) stands on every line RCrest has after its first jump.
  press(3, 4);
  EXPECT_TRUE(facilities().effects().empty()) << "the hole beneath played its sound";
  EXPECT_EQ(state().ID, 0u);
  EXPECT_FALSE(board().showing()) << "the tap stops the show";
  release(3, 4);
  EXPECT_FALSE(holeAt(3, 4)->timerRunning()) << "the release reached the hole";
}

TEST_F(ShowMeTest, ThereIsNothingToShowOnceTheGameHasEnded) {
  tapShowMe();
  frames(10 * ShowMe::kJumpFrames);
  tapShowMe();  // take over at the line's end
  frames(Board::kEndCheckFrames);
  ASSERT_EQ(state().Konec, 1);
  EXPECT_FALSE(show().available());
  tapShowMe();
  EXPECT_EQ(show().mode(), ShowMe::Mode::Off);
  EXPECT_FALSE(board().showing());
}

}  // namespace
}  // namespace pegleap

namespace pegleap {
namespace {

TEST_F(ShowMeTest, TheKeyShowsTheLineAndAgainTakesItOver) {
  runtime().command(Command::ShowMe);
  EXPECT_EQ(show().mode(), ShowMe::Mode::Playing);
  frames(ShowMe::kMarkFrames);
  ASSERT_EQ(board().shownJumps(), 1);
  runtime().command(Command::Undo);  // steps back through the line, not the player's jumps
  EXPECT_EQ(board().shownJumps(), 0);
  runtime().command(Command::Redo);
  runtime().command(Command::ShowMe);
  EXPECT_EQ(show().mode(), ShowMe::Mode::Off);
  EXPECT_FALSE(board().showing());
  EXPECT_EQ(board().livePegs(), 8) << "the jump shown is the player's now";
  EXPECT_TRUE(board().canUndo());
}

}  // namespace
}  // namespace pegleap

namespace pegleap {
namespace {

TEST_F(ShowMeTest, AStopGivesBackWhatCouldBeRedone) {
  press(2, 3);
  release(0, 3);
  press(4, 3);
  release(2, 3);
  board().undo();
  ASSERT_TRUE(board().canRedo());
  const std::string before = boardRows();
  tapShowMe();
  frames(3 * ShowMe::kJumpFrames);
  ASSERT_GE(board().shownJumps(), 2);
  EXPECT_FALSE(board().canRedo()) << "while the line is shown, Redo steps through it";
  runtime().backKey();
  EXPECT_FALSE(board().showing());
  EXPECT_EQ(boardRows(), before);
  ASSERT_TRUE(board().canRedo());
  board().redo();
  EXPECT_NE(pegAt(2, 3), nullptr) << "the player's own jump came back";
  EXPECT_EQ(pegAt(4, 3), nullptr);
}

}  // namespace
}  // namespace pegleap
