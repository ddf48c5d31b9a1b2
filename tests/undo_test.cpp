// Undo and redo of jumps: as many as were made, a selection cleared first, the end check kept
// honest, redo cleared by a new jump, and nothing once the game has ended.
#include <gtest/gtest.h>

#include "board/board_look.hpp"
#include "game_fixture.hpp"

namespace pegleap {
namespace {

// RCrest's line to one peg: from, to.
constexpr int kCrestLine[8][4] = {{2, 3, 0, 3}, {4, 3, 2, 3}, {3, 1, 3, 3}, {3, 3, 1, 3},
                                  {0, 3, 2, 3}, {3, 5, 3, 3}, {2, 3, 4, 3}, {4, 3, 6, 3}};

struct UndoTest : GameFixture {
  void SetUp() override { open("RCrest"); }
  void jump(int i) {
    press(kCrestLine[i][0], kCrestLine[i][1]);
    release(kCrestLine[i][2], kCrestLine[i][3]);
  }
  void undo() { board().undo(); }
  void redo() { board().redo(); }
};

TEST_F(UndoTest, EveryJumpComesBackAndGoesAgainWithTheSamePegs) {
  std::vector<std::string> boards{boardRows()};
  std::vector<int> live{runtime().liveCount()};
  for (int i = 0; i < 8; ++i) {
    jump(i);
    boards.push_back(boardRows());
    live.push_back(runtime().liveCount());
  }
  const ObjectId last = pegAt(6, 3)->id();
  for (int i = 7; i >= 0; --i) {
    undo();
    EXPECT_EQ(boardRows(), boards[i]) << "after undoing jump " << i;
    EXPECT_EQ(runtime().liveCount(), live[i]);
  }
  EXPECT_FALSE(board().canUndo());
  for (int i = 0; i < 8; ++i) {
    redo();
    EXPECT_EQ(boardRows(), boards[i + 1]) << "after redoing jump " << i;
  }
  // The same peg objects throughout: the one that ends on (6, 3) is the one that did before.
  EXPECT_EQ(pegAt(6, 3)->id(), last);
  for (checker* peg : state().Obj_mas_fish) EXPECT_EQ(peg->Active, peg->live() ? 1 : 0);
}

TEST_F(UndoTest, UndoWhileAPegIsSelectedClearsTheSelectionAndTakesTheJumpBack) {
  jump(0);
  press(4, 3);
  ASSERT_EQ(state().hod, 1);
  undo();
  EXPECT_EQ(state().ID, 0u);
  EXPECT_EQ(state().hod, 0);
  EXPECT_EQ(boardRows(),
            "  --...--\n  -..o..-\n  ...o...\n  .ooooo.\n  ...o...\n  -..o..-\n  --...--\n");
  // With nothing to undo, a selection stays as it is.
  press(4, 3);
  undo();
  EXPECT_EQ(state().hod, 1);
}

TEST_F(UndoTest, ARedoIsClearedByANewJump) {
  jump(0);
  undo();
  ASSERT_TRUE(board().canRedo());
  press(4, 3);
  release(6, 3);  // another jump of the starting board
  EXPECT_FALSE(board().canRedo());
  const std::string after = boardRows();
  redo();
  EXPECT_EQ(boardRows(), after);
}

TEST_F(UndoTest, AnUndoJustBeforeTheEndCheckNeverEndsTheGameAndARedoEndsItOnce) {
  for (int i = 0; i < 8; ++i) jump(i);
  frames(Board::kEndCheckFrames - 1);
  undo();
  frames(1);
  EXPECT_EQ(state().Konec, 0);
  EXPECT_EQ(state().End, 0);
  EXPECT_TRUE(facilities().messages().empty());
  redo();
  frames(Board::kEndCheckFrames - 1);
  EXPECT_EQ(state().Konec, 0);
  frames(1);
  EXPECT_EQ(state().Konec, 1);
  ASSERT_EQ(facilities().messages().size(), 1u);
  EXPECT_EQ(facilities().messages().back(), Board::endMessage(1));
  // Once ended, the result stands.
  EXPECT_FALSE(board().canUndo());
  undo();
  EXPECT_EQ(runtime().liveCount(), 37 + 2 + 2);  // holes, restart, controler, after-game buttons
}

TEST_F(UndoTest, TheResultCountsOnlyLivePegsWhateverTheScreenShowsBesides) {
  // The four jumps outwards leave five pegs with no jump; undo, redo, hint, back and the
  // counters are on the screen all the while, and one jump was taken back and made again.
  press(2, 3);
  release(0, 3);
  press(4, 3);
  release(6, 3);
  undo();
  redo();
  press(3, 2);
  release(3, 0);
  press(3, 4);
  release(3, 6);
  ASSERT_GE(runtime().overlays().size(), 5u);
  frames(Board::kEndCheckFrames);
  ASSERT_EQ(state().Konec, 1);
  ASSERT_EQ(facilities().messages().size(), 1u);
  EXPECT_EQ(facilities().messages().back(), Board::endMessage(5));
  EXPECT_EQ(board().pegsLeft(), 5);
}

}  // namespace
}  // namespace pegleap
