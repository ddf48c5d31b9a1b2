// The end of a game: when it comes, what it shows and what it records.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "game_fixture.hpp"
#include "records/best_results.hpp"
#include "screens/board_screen_buttons.hpp"

namespace pegleap {
namespace {

// Plays scripted jumps until no peg can move, then counts frames up to the end of the game. The
// end is not found in the release that makes the last jump but when a hole's timer, started by a
// release over that hole, runs out 61 frames later. At that point one message is shown, the best
// result goes to game.ini, the pegs are hidden and two buttons appear. So each test plays first,
// lets frames pass, and only then looks at messages(), ini() or the live objects. The boards and
// the stored file belong to one fixture, so several games in a test share their records.
struct Move {
  Cell from;
  Cell to;
};

// RCrest played down to one, two, three and five pegs, each ending with no jump left.
const std::vector<Move> kCrestToOne = {{{2, 3}, {0, 3}}, {{4, 3}, {2, 3}}, {{3, 1}, {3, 3}},
                                       {{3, 3}, {1, 3}}, {{0, 3}, {2, 3}}, {{3, 5}, {3, 3}},
                                       {{2, 3}, {4, 3}}, {{4, 3}, {6, 3}}};
// Same first six jumps as the line to one peg; the seventh differs and leaves two pegs with no
// jump between them. Each jump removes one of the 9 pegs: 9 - 7 = 2.
const std::vector<Move> kCrestToTwo = {{{2, 3}, {0, 3}}, {{4, 3}, {2, 3}}, {{3, 1}, {3, 3}},
                                       {{3, 3}, {1, 3}}, {{0, 3}, {2, 3}}, {{3, 5}, {3, 3}},
                                       {{3, 3}, {1, 3}}};
const std::vector<Move> kCrestToThree = {{{2, 3}, {0, 3}}, {{3, 2}, {3, 0}}, {{3, 4}, {3, 2}},
                                         {{5, 3}, {3, 3}}, {{3, 2}, {3, 4}}, {{3, 4}, {3, 6}}};
const std::vector<Move> kCrestToFive = {
    {{2, 3}, {0, 3}}, {{3, 2}, {3, 0}}, {{3, 4}, {3, 6}}, {{4, 3}, {6, 3}}};

struct EndOfGame : GameFixture {
  // Each move drags a peg onto its landing hole; `gap` frames pass after every move but the last.
  void play(const std::vector<Move>& moves, int gap) {
    // No frames pass after the last jump, so the caller can count from it exactly.
    for (std::size_t i = 0; i < moves.size(); ++i) {
      press(moves[i].from.column, moves[i].from.row);
      release(moves[i].to.column, moves[i].to.row);
      // Catches a scripted move that did not land. A failed assertion leaves play() only; the
      // calling test goes on.
      ASSERT_NE(pegAt(moves[i].to.column, moves[i].to.row), nullptr) << "move " << i;
      if (i + 1 < moves.size()) frames(gap);
    }
  }
  std::size_t messages() { return facilities().messages().size(); }
  std::string ini() {
    std::ifstream in(storage.path() / "game.ini");
    // A file that was never written is told apart from an empty one.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "absent";
  }
  // Gives the first live object of the type, or null when there is none; later ones are visited
  // but do not replace it.
  template <class T>
  const Object* first() {
    const Object* found = nullptr;
    runtime().forEachLive<T>([&](T& object) {
      if (found == nullptr) found = &object;
    });
    return found;
  }
};

TEST_F(EndOfGame, ComesOneSecondAndOneFrameAfterTheLastJump) {
  open("RCrest");
  // The gap of 70 is longer than a hole timer's 61 frames, so the earlier timers are over and only
  // the last landing hole's can end the game.
  play(kCrestToOne, 70);
  EXPECT_EQ(messages(), 0u);  // never within the release that made the last jump
  frames(60);
  EXPECT_EQ(messages(), 0u);
  EXPECT_EQ(ini(), "absent");
  frames(1);
  ASSERT_EQ(messages(), 1u);
  EXPECT_EQ(facilities().messages()[0],
            "Great!!! 1 peg, you just reached best result on this board!");
  EXPECT_EQ(state().End, 1);
  EXPECT_EQ(state().KolHod, 0);
  EXPECT_EQ(state().Konec, 1);
  EXPECT_EQ(ini(), "[board_settings]\nRCrest = 1\n");

  // The pegs are hidden, their Active kept; the after-game buttons stand over the board.
  EXPECT_EQ(runtime().liveCount(), 37 + 2 + 2);
  int active = 0;
  for (checker* peg : state().Obj_mas_fish) {
    EXPECT_FALSE(peg->live());
    active += peg->Active;
  }
  // Active, not liveness, tells how many pegs the game ended with; hiding them leaves it
  // untouched.
  EXPECT_EQ(active, 1);
  const Object* toPage = first<goChooseBoard>();
  const Object* toMenu = first<goMM>();
  ASSERT_TRUE(toPage && toMenu);
  EXPECT_EQ(toPage->position().x, toMenu->position().x);
  EXPECT_LT(toPage->position().y, toMenu->position().y);
  EXPECT_GT(toPage->position().y, layout::kLatticeTop);
  EXPECT_LT(toMenu->position().y, layout::cellPoint(0, 6).y);
}

TEST_F(EndOfGame, ComesSoonerWhenAnEarlierReleasesTimerRunsOutFirst) {
  open("RCrest");
  play(std::vector<Move>(kCrestToOne.begin(), kCrestToOne.end() - 1), 70);
  // play() does not wait after its last move, so these frames let that move's timer finish before
  // the tap.
  frames(70);
  tap(0, 2);  // an empty hole: its timer runs out 41 frames after the last jump
  frames(20);
  press(4, 3);
  release(6, 3);
  // The tap's timer has used 20 of its 61 frames when the jump is made, so it runs out 41 frames
  // later, well ahead of the landing hole's own.
  frames(40);
  EXPECT_EQ(messages(), 0u);
  frames(1);
  EXPECT_EQ(messages(), 1u);
}

TEST_F(EndOfGame, ComesLaterWhileThePlayerKeepsReleasingOverTheSameHole) {
  open("RCrest");
  play(kCrestToOne, 70);
  for (int i = 0; i < 5; ++i) {
    // Fewer than the 61 frames a timer needs, so each release comes in time to put the end off,
    // 200 frames in all.
    frames(40);
    release(6, 3);  // the last peg's own hole: every release starts its timer afresh
  }
  frames(60);
  EXPECT_EQ(messages(), 0u);
  frames(1);
  EXPECT_EQ(messages(), 1u);
}

TEST_F(EndOfGame, IsHandledOnceWhenSeveralTimersRunOutTogether) {
  open("RCrest");
  play(kCrestToFive, 70);
  tap(3, 3);  // the same frame: a second hole's timer runs out beside the landing hole's
  tap(1, 1);
  frames(61);
  EXPECT_EQ(messages(), 1u);
  EXPECT_EQ(facilities().messages()[0], "Pffff...5 pegs, even my cat made it better");
  const std::string stored = ini();
  // Releases after the end: no second message or record, and the holes still sound.
  facilities().clearEffects();
  // The holes stay live after the end and their timers still run out, 61 frames each time, so the
  // end must be guarded against being handled again.
  for (int i = 0; i < 3; ++i) {
    tap(3, 3);
    frames(61);
  }
  EXPECT_EQ(messages(), 1u);
  EXPECT_EQ(ini(), stored);
  EXPECT_EQ(std::count(facilities().effects().begin(), facilities().effects().end(), "sound Chpok"),
            3);
}

TEST_F(EndOfGame, EachResultHasItsMessageAndTheBestIsKept) {
  struct Case {
    const std::vector<Move>* moves;
    const char* message;
    const char* ini;
  };
  // The order matters: after the result of 3, a game ending with 5 pegs shows its message but must
  // leave the stored 3, and then 2 and 1 replace it.
  const Case cases[] = {
      {&kCrestToFive, "Pffff...5 pegs, even my cat made it better", "RCrest = 5"},
      {&kCrestToThree,
       "Not bad dude! You just left 3 pegs on this board! I think you can do better :)",
       "RCrest = 3"},
      {&kCrestToFive, "Pffff...5 pegs, even my cat made it better", "RCrest = 3"},
      {&kCrestToThree,
       "Not bad dude! You just left 3 pegs on this board! I think you can do better :)",
       "RCrest = 3"},
      {&kCrestToTwo, "Wow!!! 2 pegs, you are so close to be the best!", "RCrest = 2"},
      {&kCrestToOne, "Great!!! 1 peg, you just reached best result on this board!", "RCrest = 1"},
  };
  for (const Case& game : cases) {
    open("RCrest");
    facilities().clearEffects();
    play(*game.moves, 0);
    frames(61);
    const auto& shown = facilities().messages();
    ASSERT_FALSE(shown.empty());
    // Messages pile up over the games, and clearEffects() does not drop them, so the newest is the
    // last one.
    EXPECT_EQ(shown.back(), game.message);
    EXPECT_EQ(ini(), std::string("[board_settings]\n") + game.ini + "\n");
  }
  EXPECT_EQ(facilities().messages().size(), std::size(cases));
}

TEST(EndMessage, WritesTheNumberBetweenItsTwoPieces) {
  EXPECT_EQ(Board::endMessage(4), "Pffff...4 pegs, even my cat made it better");
  EXPECT_EQ(Board::endMessage(10), "Pffff...10 pegs, even my cat made it better");
  EXPECT_EQ(Board::endMessage(31), "Pffff...31 pegs, even my cat made it better");
}

TEST_F(EndOfGame, LeavingOrRestartingBeforeTheTimerRecordsNothing) {
  open("RCrest");
  play(kCrestToOne, 0);
  // Restarts while the last landing hole's timer is still running; 200 frames then pass, far more
  // than the 61 it would have needed.
  runtime().press(layout::kRestartButton);
  frames(200);
  EXPECT_EQ(messages(), 0u);

  // Works only if restart has put every peg back, since play() starts from the opening position.
  play(kCrestToOne, 0);
  runtime().switchTo(kMainMenu);
  frames(200);
  EXPECT_EQ(messages(), 0u);
  EXPECT_EQ(ini(), "absent");
}

TEST_F(EndOfGame, ASelectedPegIsHiddenWithTheRest) {
  open("RCrest");
  play(kCrestToTwo, 0);
  // Selects the peg that the last move put on (1, 3), so it is selected when the end comes.
  press(1, 3);
  frames(61);
  EXPECT_EQ(messages(), 1u);
  EXPECT_EQ(runtime().liveCount(), 37 + 2 + 2);
  press(1, 3);  // nothing is left to press but the hole
  EXPECT_EQ(runtime().liveCount(), 37 + 2 + 2);
}

TEST_F(EndOfGame, RestartAfterTheEndGivesAFreshGameThatEndsAgain) {
  open("RCrest");
  play(kCrestToThree, 0);
  frames(61);
  runtime().press(first<RefreshRoomButton>()->position());
  EXPECT_EQ(state().Konec, 0);
  EXPECT_EQ(first<goChooseBoard>(), nullptr);
  EXPECT_EQ(first<goMM>(), nullptr);
  // 37 holes, all 9 pegs again and 2 others; the after-game buttons are gone.
  EXPECT_EQ(runtime().liveCount(), 37 + 9 + 2);
  // Restart resets the game but not the record, which the second game then improves from 3 to 2.
  EXPECT_EQ(ini(), "[board_settings]\nRCrest = 3\n");
  play(kCrestToTwo, 0);
  frames(61);
  EXPECT_EQ(messages(), 2u);
  EXPECT_EQ(ini(), "[board_settings]\nRCrest = 2\n");
}

TEST_F(EndOfGame, ATapperWhoNeverJumpsNeverReachesTheEnd) {
  open("R32_33_english");
  for (int i = 0; i < 20; ++i) {
    // Goes down the rows in column 2, a hole in every row of this board, but takes the empty
    // centre in row 3. No peg tapped in column 2 can land there, so the tap never makes a jump.
    tap(i % 7 == 3 ? 3 : 2, i % 7);
    frames(50);
  }
  frames(200);
  EXPECT_EQ(messages(), 0u);
  EXPECT_EQ(state().End, 0);
  // The timers did run the check, which found the 4 pegs that can jump into the centre, so the
  // game goes on.
  EXPECT_EQ(state().KolHod, 4);
}

}  // namespace
}  // namespace pegleap
