// The board screen beyond its rules: what is still possible, the hint, the drag, the hop and the
// keyboard's cursor. All presentation: the rules have acted before any of it is drawn.
#include "board/board_look.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/plain_search.hpp"
#include "game_fixture.hpp"

namespace pegleap {
namespace {

// An advisor that answers only when the test says so, as a slow search would.
struct ScriptedAdvisor : PositionAdvisor {
  void ask(const BoardPosition& position) override {
    asked.push_back(position);
    ready.reset();
  }
  std::optional<Advice> answer() override { return ready; }
  void step(bool still) override {
    ++steps;
    stillSteps += still ? 1 : 0;
  }
  bool wantsSlices() const override { return searchingAhead; }
  std::vector<BoardPosition> asked;
  std::optional<Advice> ready;
  int steps = 0;
  int stillSteps = 0;
  bool searchingAhead = false;
};

struct LookTest : GameFixture {
  ScriptedAdvisor advisor;
  void SetUp() override {
    session.game().setAdvisor(&advisor);
    open("RCrest");
  }
  BoardLook& look() { return *board().look(); }
  // The sprites of one image in the whole picture, in drawing order.
  std::vector<SpriteItem> sprites(Sprite image) {
    std::vector<SpriteItem> found;
    for (const PictureItem& item : runtime().picture().items) {
      if (const auto* sprite = std::get_if<SpriteItem>(&item); sprite && sprite->image == image) {
        found.push_back(*sprite);
      }
    }
    return found;
  }
  bool pegDrawnAt(Point point) {
    const auto pegs = sprites(Sprite::Peg);
    return std::any_of(pegs.begin(), pegs.end(),
                       [point](const SpriteItem& peg) { return peg.centre == point; });
  }
};

TEST_F(LookTest, SaysThinkingUntilTheAnswerIsInAndAsksAfterEveryChange) {
  ASSERT_EQ(advisor.asked.size(), 1u);  // the set-up asks about the start
  EXPECT_EQ(advisor.asked[0].pegs, board().position().pegs);
  EXPECT_EQ(std::popcount(advisor.asked[0].holes), 37);
  EXPECT_EQ(look().adviceLine(), "thinking...");
  EXPECT_TRUE(runtime().wantsFrames()) << "an open question must be looked at in every frame";
  const auto version = runtime().pictureVersion();
  frames(3);
  EXPECT_EQ(runtime().pictureVersion(), version) << "waiting redrew the screen";
  EXPECT_EQ(advisor.steps, 3);
  advisor.ready = Advice{1, CellJump{2, 3, 0, 3}};
  frames(1);
  EXPECT_EQ(look().adviceLine(), "1 peg still possible");
  tap(2, 3);
  tap(0, 3);
  ASSERT_EQ(advisor.asked.size(), 2u);
  EXPECT_EQ(look().adviceLine(), "thinking...");
  advisor.ready = Advice{3, CellJump{4, 3, 2, 3}};
  frames(1);
  EXPECT_EQ(look().adviceLine(), "best now: 3 pegs");
  board().undo();
  EXPECT_EQ(advisor.asked.size(), 3u);
  EXPECT_EQ(advisor.asked[2], advisor.asked[0]);
}

TEST_F(LookTest, AnAdvisorSearchingAheadGetsFramesAfterItsAnswerWithoutRedrawing) {
  advisor.ready = Advice{1, CellJump{2, 3, 0, 3}};
  advisor.searchingAhead = true;
  frames(1);
  EXPECT_EQ(look().adviceLine(), "1 peg still possible");
  EXPECT_TRUE(runtime().wantsFrames()) << "its slices come with the frames";
  const int steps = advisor.steps;
  const int stillSteps = advisor.stillSteps;
  const auto version = runtime().pictureVersion();
  frames(5);
  EXPECT_EQ(advisor.steps, steps + 5);
  EXPECT_EQ(advisor.stillSteps, stillSteps + 5) << "nothing moves: the frames have time to spare";
  EXPECT_EQ(runtime().pictureVersion(), version) << "searching ahead redrew the screen";
  advisor.searchingAhead = false;
  EXPECT_FALSE(runtime().wantsFrames()) << "then the game sleeps until the player acts";
  frames(3);
  EXPECT_EQ(advisor.steps, steps + 5);
  // While a peg is dragged, the slices are the short ones.
  advisor.searchingAhead = true;
  const Point peg = layout::cellPoint(3, 1);
  runtime().press(peg);
  runtime().pointerMoved({peg.x + 30, peg.y + 20});
  frames(2);
  EXPECT_EQ(advisor.steps, steps + 7);
  EXPECT_EQ(advisor.stillSteps, stillSteps + 5);
}

TEST_F(LookTest, TheHintMarksItsJumpOnceKnownAndGoesWithTheNextJump) {
  look().showHint();
  EXPECT_TRUE(sprites(Sprite::HintMark).empty()) << "a hint before the answer is a guess";
  advisor.ready = Advice{1, CellJump{2, 3, 0, 3}};
  frames(1);
  const auto marks = sprites(Sprite::HintMark);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].frame, 1);
  EXPECT_EQ(marks[0].centre, layout::cellPoint(0, 3));
  EXPECT_EQ(marks[1].frame, 0);
  EXPECT_EQ(marks[1].centre, layout::cellPoint(2, 3));
  tap(2, 3);
  tap(0, 3);
  advisor.ready = Advice{1, CellJump{4, 3, 2, 3}};
  frames(1);
  EXPECT_TRUE(sprites(Sprite::HintMark).empty());
}

TEST_F(LookTest, ADraggedPegFollowsThePointerAndGlidesBackWhenDroppedOnNoTarget) {
  const Point start = layout::cellPoint(3, 1);
  runtime().press({start.x + 5, start.y + 3});
  runtime().pointerMoved({start.x + 105, start.y + 43});
  const Point dragged{start.x + 100, start.y + 40};
  EXPECT_TRUE(pegDrawnAt(dragged));
  EXPECT_FALSE(pegDrawnAt(start));
  // The rules never saw the move: the peg stands where it stood.
  EXPECT_EQ(pegAt(3, 1)->position(), start);
  runtime().release({start.x + 105, start.y + 43});  // over no target
  EXPECT_EQ(state().hod, 1) << "the selection stays, as the rules say";
  EXPECT_TRUE(runtime().wantsFrames());
  frames(1);
  EXPECT_FALSE(pegDrawnAt(start));
  frames(BoardLook::kGlideFrames);
  EXPECT_TRUE(pegDrawnAt(start));
}

TEST_F(LookTest, AJumpIsMadeAtOnceAndHopsIntoItsHoleInUnder200Ms) {
  static_assert(BoardLook::kHopFrames * 1000 / kFrameRate < 200);
  static_assert(BoardLook::kLeaveFrames * 1000 / kFrameRate < 200);
  advisor.ready = Advice{1, std::nullopt};
  tap(2, 3);
  tap(0, 3);
  // The rules moved the peg and took the other: the board is already the new one.
  EXPECT_NE(pegAt(0, 3), nullptr);
  EXPECT_EQ(pegAt(1, 3), nullptr);
  const Point landing = layout::cellPoint(0, 3);
  EXPECT_FALSE(pegDrawnAt(landing));
  EXPECT_EQ(sprites(Sprite::PegLeaving).size(), 1u);
  EXPECT_EQ(sprites(Sprite::PegLeaving)[0].centre, layout::cellPoint(1, 3));
  // Input does not wait for the hop: the next press selects at once.
  press(4, 3);
  EXPECT_EQ(state().XX, layout::cellPoint(4, 3).x);
  frames(BoardLook::kHopFrames);
  EXPECT_TRUE(pegDrawnAt(landing));
  EXPECT_TRUE(sprites(Sprite::PegLeaving).empty());
}

TEST_F(LookTest, TheCursorMovesOverHolesOnlyAndCommandsUndoAndRedo) {
  EXPECT_FALSE(runtime().cursorPoint());
  runtime().command(Command::CursorUp);  // the first key shows the cursor in the middle
  EXPECT_EQ(runtime().cursorPoint(), layout::cellPoint(3, 3));
  runtime().command(Command::CursorUp);
  runtime().command(Command::CursorUp);
  runtime().command(Command::CursorUp);
  runtime().command(Command::CursorUp);  // past the top row it stays
  EXPECT_EQ(runtime().cursorPoint(), layout::cellPoint(3, 0));
  runtime().command(Command::CursorLeft);
  // (2, 0) is a hole of the 37-hole set, (1, 0) is not: the cursor stops at (2, 0).
  runtime().command(Command::CursorLeft);
  EXPECT_EQ(runtime().cursorPoint(), layout::cellPoint(2, 0));
  EXPECT_EQ(sprites(Sprite::Cursor).size(), 1u);
  tap(2, 3);
  tap(0, 3);
  runtime().command(Command::Undo);
  EXPECT_NE(pegAt(1, 3), nullptr);
  runtime().command(Command::Redo);
  EXPECT_EQ(pegAt(1, 3), nullptr);
}

// With less motion asked for, a jump and a drop on no target show their end at once; and each
// jump, and the end of the game, is there to be felt.
TEST_F(LookTest, ReducedMotionShowsEveryMoveAtOnceAndJumpsAndTheEndAreFelt) {
  std::vector<Runtime::Feel> felt;
  runtime().onFeel = [&](Runtime::Feel what) { felt.push_back(what); };
  runtime().setReducedMotion(true);
  tap(2, 3);
  tap(0, 3);
  EXPECT_FALSE(look().animating()) << "the jump was animated";
  EXPECT_TRUE(pegDrawnAt(layout::cellPoint(0, 3)));
  EXPECT_TRUE(sprites(Sprite::PegLeaving).empty());
  press(4, 3);
  runtime().pointerMoved({layout::cellPoint(4, 3).x + 40, layout::cellPoint(4, 3).y + 30});
  runtime().release({layout::cellPoint(4, 3).x + 40, layout::cellPoint(4, 3).y + 30});
  EXPECT_FALSE(look().animating()) << "the peg glided back";
  EXPECT_TRUE(pegDrawnAt(layout::cellPoint(4, 3)));
  const int rest[][4] = {{4, 3, 2, 3}, {3, 1, 3, 3}, {3, 3, 1, 3}, {0, 3, 2, 3},
                         {3, 5, 3, 3}, {2, 3, 4, 3}, {4, 3, 6, 3}};
  for (const auto& jump : rest) {
    tap(jump[0], jump[1]);
    tap(jump[2], jump[3]);
  }
  frames(Board::kEndCheckFrames);
  std::vector<Runtime::Feel> expected(8, Runtime::Feel::Jump);
  expected.push_back(Runtime::Feel::Result);
  EXPECT_EQ(felt, expected);
}

// Once the game has ended nothing on the board can be done: Hint is greyed as Undo and Redo are,
// and the cursor goes, whatever key comes.
TEST_F(LookTest, AfterTheEndHintIsGreyedAndNoCursorShows) {
  runtime().command(Command::CursorUp);
  ASSERT_TRUE(runtime().cursorPoint());
  ASSERT_EQ(sprites(Sprite::Hint).at(0).frame, 0);
  const int crest[][4] = {{2, 3, 0, 3}, {4, 3, 2, 3}, {3, 1, 3, 3}, {3, 3, 1, 3},
                          {0, 3, 2, 3}, {3, 5, 3, 3}, {2, 3, 4, 3}, {4, 3, 6, 3}};
  for (const auto& jump : crest) {
    tap(jump[0], jump[1]);
    tap(jump[2], jump[3]);
  }
  frames(Board::kEndCheckFrames);
  ASSERT_EQ(state().Konec, 1);
  EXPECT_EQ(sprites(Sprite::Hint).at(0).frame, 1);
  EXPECT_EQ(sprites(Sprite::Undo).at(0).frame, 1);
  runtime().command(Command::CursorLeft);
  EXPECT_FALSE(runtime().cursorPoint());
  EXPECT_TRUE(sprites(Sprite::Cursor).empty());
}

// The plain search, on what is known of the small boards: every one of them can be cleared to
// one peg, and following its hint never loses what is still possible.
TEST(PlainSearch, FollowingTheHintKeepsTheBestStillPossible) {
  for (const char* key : {"RCrest", "R_SmallSquare", "R_H1433", "R_Pyramid", "R_Arrow2"}) {
    const BoardDefinition& board = *findBoard(key);
    BoardPosition position;
    for (const Cell cell : board.holes()) position.holes |= cellMask(cell.column, cell.row);
    for (const Cell cell : board.pegs()) position.pegs |= cellMask(cell.column, cell.row);
    std::optional<Advice> advice = plainSearch(position);
    ASSERT_TRUE(advice) << key;
    EXPECT_EQ(advice->fewestPegs, 1) << key;
    while (advice->hint) {
      const CellJump& jump = *advice->hint;
      const int overColumn = (jump.fromColumn + jump.toColumn) / 2;
      const int overRow = (jump.fromRow + jump.toRow) / 2;
      ASSERT_TRUE(position.pegs & cellMask(jump.fromColumn, jump.fromRow));
      ASSERT_TRUE(position.pegs & cellMask(overColumn, overRow));
      ASSERT_FALSE(position.pegs & cellMask(jump.toColumn, jump.toRow));
      position.pegs &= ~(cellMask(jump.fromColumn, jump.fromRow) | cellMask(overColumn, overRow));
      position.pegs |= cellMask(jump.toColumn, jump.toRow);
      const std::optional<Advice> next = plainSearch(position);
      ASSERT_TRUE(next);
      EXPECT_EQ(next->fewestPegs, 1) << key;
      advice = next;
    }
    EXPECT_EQ(std::popcount(position.pegs), 1) << key;
  }
}

TEST(PlainSearch, ABoardWithNoJumpKeepsItsPegsAndALargeOneGivesUpRatherThanGuess) {
  const BoardPosition stuck{cellMask(0, 3) | cellMask(6, 3) | cellMask(3, 3),
                            cellMask(0, 3) | cellMask(6, 3) | cellMask(3, 3)};
  EXPECT_EQ(plainSearch(stuck), (Advice{3, std::nullopt}));
  const BoardDefinition& english = *findBoard("R32_33_english");
  BoardPosition start;
  for (const Cell cell : english.holes()) start.holes |= cellMask(cell.column, cell.row);
  for (const Cell cell : english.pegs()) start.pegs |= cellMask(cell.column, cell.row);
  EXPECT_FALSE(plainSearch(start, 10000));
}

}  // namespace
}  // namespace pegleap
