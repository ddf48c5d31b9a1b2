// Selection and jumps on the board, as the player makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

// Plays whole boards through press, release and tap at column, row cells, then compares the text
// from boardRows() with literal pictures. In a picture o is a peg, a dot an empty hole, - a cell
// without a hole, @ the selected peg, x a peg it can jump over and * a hole it can land in. A
// press selects and marks, and a later release over a marked hole makes the jump, so the order of
// the two calls matters. Opening a board again drops the previous selection, which lets one test
// run several separate scenes.
struct BoardPlay : GameFixture {
  int chpoks() {
    return static_cast<int>(
        std::count(facilities().effects().begin(), facilities().effects().end(), "sound Chpok"));
  }
};

// 32 pegs with the one empty hole at column 3, row 3.
const char* const kEnglishStart =
    "  --ooo--\n  --ooo--\n  ooooooo\n  ooo.ooo\n  ooooooo\n  --ooo--\n  --ooo--\n";
// The peg on (3, 1) is selected: it would pass over (3, 2), shown as x, and land on (3, 3), shown
// as *.
const char* const kEnglish31Selected =
    "  --ooo--\n  --o@o--\n  oooxooo\n  ooo*ooo\n  ooooooo\n  --ooo--\n  --ooo--\n";
const char* const kEnglishAfterJump =
    "  --ooo--\n  --o.o--\n  ooo.ooo\n  ooooooo\n  ooooooo\n  --ooo--\n  --ooo--\n";

TEST_F(BoardPlay, PressOnAPegSelectsItMarksItsTargetAndTheMiddlePegAndSoundsOnce) {
  open("R32_33_english");
  facilities().clearEffects();
  press(3, 1);
  EXPECT_EQ(boardRows(), kEnglish31Selected);
  EXPECT_EQ(chpoks(), 1);
  // ID holds the id of the selected peg and is 0 when nothing is selected; hod goes from 0 to 1
  // with the selection and back to 0 after the jump.
  EXPECT_EQ(state().ID, pegAt(3, 1)->id());
  EXPECT_EQ(state().hod, 1);
  // dir_select on the hole and Del on the peg are the marks that the picture shows as * and x.
  EXPECT_EQ(holeAt(3, 3)->dir_select, 1);
  EXPECT_EQ(pegAt(3, 2)->Del, 1);
}

TEST_F(BoardPlay, TapThenTapJumps) {
  open("R32_33_english");
  tap(3, 1);  // the release reaches the hole beneath the peg: nothing moves, its timer starts
  EXPECT_EQ(boardRows(), kEnglish31Selected);
  EXPECT_TRUE(holeAt(3, 1)->timerRunning());
  facilities().clearEffects();
  press(3, 3);
  EXPECT_EQ(chpoks(), 1);
  EXPECT_EQ(boardRows(), kEnglish31Selected);  // the jump waits for the release
  release(3, 3);
  EXPECT_EQ(boardRows(), kEnglishAfterJump);
  EXPECT_EQ(state().ID, 0u);
  EXPECT_EQ(state().hod, 0);
  // 33 holes, the 31 pegs left after one jump, and 2 other live objects.
  EXPECT_EQ(runtime().liveCount(), 33 + 31 + 2);
  // KolFish keeps the starting number of pegs; a jump lowers the live count but not this field.
  EXPECT_EQ(state().KolFish, 32);
}

TEST_F(BoardPlay, PressAndDragJumpsWithOneSound) {
  open("R32_33_english");
  facilities().clearEffects();
  press(3, 1);
  release(3, 3);
  EXPECT_EQ(boardRows(), kEnglishAfterJump);
  // The one sound comes from the press; the release that makes the jump adds none.
  EXPECT_EQ(chpoks(), 1);
}

TEST_F(BoardPlay, OnlyTheHoleUnderTheReleaseDecides) {
  open("R32_33_english");
  press(3, 1);
  press(3, 3);    // a target pressed...
  release(4, 3);  // ...and released over an occupied hole: no jump
  EXPECT_EQ(boardRows(), kEnglish31Selected);
  release(3, 3);  // a later release over the target does jump
  EXPECT_EQ(boardRows(), kEnglishAfterJump);

  open("R_Grid");
  press(2, 2);
  press(1, 1);    // an empty hole that is no target
  release(4, 2);  // released over a target: the jump is made
  EXPECT_EQ(pegAt(4, 2)->Active, 1);
  EXPECT_EQ(pegAt(2, 2), nullptr);
}

TEST_F(BoardPlay, ReleaseOverAnOccupiedHoleNeverJumps) {
  open("R32_33_english");
  press(3, 1);
  // The selected peg's own hole, the marked middle peg's hole and two unrelated occupied holes:
  // none of them is a target, so the selection and its marks must survive each release.
  for (const Cell cell : {Cell{3, 1}, Cell{3, 2}, Cell{0, 2}, Cell{6, 4}}) {
    release(cell.column, cell.row);
    EXPECT_EQ(boardRows(), kEnglish31Selected);
  }
  runtime().release({296, 566});  // between two holes
  runtime().release({5, 5});      // off the board
  EXPECT_EQ(boardRows(), kEnglish31Selected);
}

TEST_F(BoardPlay, PressWithinThirtyTwoPixelsCountsAndNoFurther) {
  open("R32_33_english");
  const Point centre = layout::cellPoint(3, 1);
  // The hit area is half open: 31 to the right and 32 up still count, while 32 to the right, 32
  // down and 33 to the left miss.
  runtime().press({centre.x + 31, centre.y - 32});
  EXPECT_EQ(state().ID, pegAt(3, 1)->id());
  open("R32_33_english");
  runtime().press({centre.x + 32, centre.y});
  runtime().press({centre.x, centre.y + 32});
  runtime().press({centre.x - 33, centre.y});
  EXPECT_EQ(state().ID, 0u);
}

TEST_F(BoardPlay, GridCentrePegHasFourTargetsAndAJumpRemovesOnlyItsMiddlePeg) {
  open("R_Grid");
  press(2, 2);
  EXPECT_EQ(boardRows(),
            "  --*o.--\n  -.x.o.-\n  *x@x*o.\n  o.x.o.o\n  .o*o.o.\n  -.o.o.-\n  --.o.--\n");
  release(4, 2);
  EXPECT_EQ(boardRows(),
            "  --.o.--\n  -.o.o.-\n  .o..oo.\n  o.o.o.o\n  .o.o.o.\n  -.o.o.-\n  --.o.--\n");
  // 37 holes, 16 of the 17 pegs, and 2 other live objects; the three other marked pegs stay.
  EXPECT_EQ(runtime().liveCount(), 37 + 16 + 2);
}

TEST_F(BoardPlay, APegWithoutAJumpStaysSelectedUntilAnotherIsPressed) {
  open("R_Grid");
  // The neighbours of (3, 0) are empty holes, so there is no peg to jump over and nothing gets
  // marked.
  press(3, 0);
  const std::string selected =
      "  --.@.--\n  -.o.o.-\n  .ooo.o.\n  o.o.o.o\n  .o.o.o.\n  -.o.o.-\n  --.o.--\n";
  EXPECT_EQ(boardRows(), selected);
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) release(column, row);
  }
  // Long enough for the hole timers started by these releases to run out, so their handling must
  // leave the selection alone too.
  frames(100);
  EXPECT_EQ(boardRows(), selected);
  press(2, 2);
  EXPECT_EQ(pegAt(3, 0)->frame(), 0);
  EXPECT_EQ(pegAt(3, 0)->select, 0);
  EXPECT_EQ(state().ID, pegAt(2, 2)->id());
}

TEST_F(BoardPlay, PressingTheSelectedPegAgainChangesNothing) {
  open("R32_33_english");
  press(3, 1);
  // The dump is compared as a whole, so a second press may not alter anything it records, not just
  // the picture.
  const std::string before = session.dump();
  press(3, 1);
  EXPECT_EQ(session.dump(), before);
}

TEST_F(BoardPlay, PressingAMarkedPegMovesTheSelectionToIt) {
  open("R32_33_english");
  press(3, 1);
  press(3, 2);  // it showed frame 2; now it is the selected peg with no jump of its own
  EXPECT_EQ(boardRows(),
            "  --ooo--\n  --ooo--\n  ooo@ooo\n  ooo.ooo\n  ooooooo\n  --ooo--\n  --ooo--\n");
  // (5, 3) can pass over (4, 3) into the centre, so the centre is marked again, this time for
  // another peg.
  press(5, 3);
  EXPECT_EQ(boardRows(),
            "  --ooo--\n  --ooo--\n  ooooooo\n  ooo*x@o\n  ooooooo\n  --ooo--\n  --ooo--\n");
}

TEST_F(BoardPlay, AJumpedOverPegIsGoneForGoodButItsEntryStays) {
  open("R32_33_english");
  press(3, 1);
  release(3, 3);
  checker* removed = nullptr;
  for (checker* peg : state().Obj_mas_fish) {
    if (peg->Active == 0) removed = peg;
  }
  // One jump leaves exactly one inactive entry; the assertion stops the test before a null pointer
  // would be used below.
  ASSERT_NE(removed, nullptr);
  EXPECT_FALSE(removed->live());
  EXPECT_EQ(removed->position(), layout::cellPoint(3, 2));
  EXPECT_EQ(static_cast<int>(state().Obj_mas_fish.size()), 32);
  EXPECT_EQ(state().KolFish, 32);

  // Its hole is free again: (3, 4) can jump over (3, 3) into it, and the dead entry lying there
  // neither blocks the landing nor answers the press.
  press(3, 2);
  EXPECT_EQ(state().ID, 0u);
  press(3, 4);
  EXPECT_EQ(holeAt(3, 2)->dir_select, 1);
  release(3, 2);
  ASSERT_NE(pegAt(3, 2), nullptr);
  EXPECT_EQ(pegAt(3, 2)->Active, 1);
  EXPECT_EQ(pegAt(3, 3), nullptr);
  // Two jumps have been made, so 30 of the 32 pegs are live.
  EXPECT_EQ(runtime().liveCount(), 33 + 30 + 2);
}

TEST_F(BoardPlay, ALivePegOnADeadPegsPointIsRemovedAloneWhenJumpedOver) {
  open("R32_33_english");
  press(3, 1);
  release(3, 3);  // removes (3, 2)
  press(3, 4);
  release(3, 2);  // lands on (3, 2), where the removed peg lies; removes (3, 3)
  // Free (4, 2) so that (2, 2) can jump over the peg on (3, 2).
  press(5, 3);
  // Passes over (4, 3) and empties it, which gives the peg on (4, 1) a landing hole for the next
  // jump over (4, 2).
  release(3, 3);
  press(4, 1);
  release(4, 3);
  const int liveBefore = runtime().liveCount();
  press(2, 2);  // (2, 2) over (3, 2) into (4, 2)
  EXPECT_EQ(holeAt(4, 2)->dir_select, 1);
  release(4, 2);
  // Lookup by position alone would find two pegs on (3, 2), one dead and one live; the count must
  // drop by one, for the live one.
  EXPECT_EQ(runtime().liveCount(), liveBefore - 1);
  EXPECT_EQ(pegAt(3, 2), nullptr);
  int deadAtMiddle = 0;
  for (checker* peg : state().Obj_mas_fish) {
    deadAtMiddle += peg->Active == 0 && peg->position() == layout::cellPoint(3, 2) ? 1 : 0;
  }
  // The starting peg of (3, 2) and the one that later landed there from (3, 4) now lie on the same
  // point, both inactive.
  EXPECT_EQ(deadAtMiddle, 2);
  EXPECT_EQ(boardRows(),
            "  --ooo--\n  --o..--\n  oo..ooo\n  ooooo.o\n  ooo.ooo\n  --ooo--\n  --ooo--\n");
}

TEST_F(BoardPlay, TheOrderOfTheArraysNeverChangesTheOutcome) {
  auto play = [this](unsigned seed) {
    open("R_Dinya");
    std::mt19937 shuffle(seed);
    // Seed 0 keeps the order that open() built and gives the reference; the other seeds shuffle
    // holes and pegs before the first press.
    if (seed != 0) {
      std::shuffle(state().mas_dirka.begin(), state().mas_dirka.end(), shuffle);
      std::shuffle(state().Obj_mas_fish.begin(), state().Obj_mas_fish.end(), shuffle);
    }
    std::string transcript;
    const Cell moves[][2] = {
        {{3, 1}, {3, 3}}, {{1, 2}, {3, 2}}, {{3, 4}, {3, 2}}, {{5, 4}, {3, 4}}, {{3, 2}, {3, 4}}};
    for (const auto& move : moves) {
      press(move[0].column, move[0].row);
      // Pictures are taken after the press as well as after the release, so a difference in the
      // marks shows up even if the jump ends the same.
      transcript += boardRows();
      release(move[1].column, move[1].row);
      transcript += boardRows();
    }
    return transcript;
  };
  const std::string inOrder = play(0);
  for (unsigned seed : {1u, 2u, 3u}) EXPECT_EQ(play(seed), inOrder) << "seed " << seed;
}

TEST_F(BoardPlay, RestartBringsTheBoardBackAndDropsItsTimers) {
  open("R32_33_english");
  press(3, 1);
  release(3, 3);
  // Leaves a selection behind, besides the timer that the release over (3, 3) started, so restart
  // has both to clear.
  press(5, 3);
  runtime().restart();
  EXPECT_EQ(boardRows(), kEnglishStart);
  EXPECT_EQ(state().ID, 0u);
  EXPECT_EQ(state().hod, 0);
  EXPECT_EQ(state().Konec, 0);
  for (checker* peg : state().Obj_mas_fish) {
    EXPECT_TRUE(peg->live());
    EXPECT_EQ(peg->Active, 1);
  }
  for (dirka* hole : state().mas_dirka) EXPECT_FALSE(hole->timerRunning());
}

TEST_F(BoardPlay, AnotherBoardReplacesTheArraysWholly) {
  open("R36_37_france");
  EXPECT_EQ(state().KolDir, 37);
  open("R_SmallSquare");
  EXPECT_EQ(state().KolDir, 33);
  EXPECT_EQ(state().KolFish, 11);
  // Holes of the earlier 37-hole board left in the array would no longer be live.
  for (dirka* hole : state().mas_dirka) EXPECT_TRUE(hole->live());
  press(1, 2);  // every landing point is taken or has no hole: selected with no target
  EXPECT_EQ(boardRows(),
            "  --...--\n  --...--\n  .@oo...\n  .oooo..\n  .oooo..\n  --...--\n  --...--\n");
}

}  // namespace
}  // namespace pegleap
