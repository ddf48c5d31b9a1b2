// The menus, the selection pages and the back key: where each leads and what it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "board/board_look.hpp"
#include "game_fixture.hpp"
#include "records/best_results.hpp"
#include "screens/board_screen_buttons.hpp"
#include "screens/captions.hpp"
#include "screens/main_menu.hpp"
#include "screens/selection_pages.hpp"

namespace pegleap {
namespace {

// Finds things on the current screen by asking the runtime for its live objects, so a test presses
// where a button really is instead of repeating coordinates.
struct Screens : GameFixture {
  // Returns null when the page on show has no button for that board, which callers use to tell the
  // two pages apart. Look the button up again after a screen change, since the search covers live
  // objects only.
  const BoardButton* button(const std::string& key) {
    const BoardButton* found = nullptr;
    runtime().forEachLive<BoardButton>([&](BoardButton& b) {
      if (b.key() == key) found = &b;
    });
    return found;
  }
  void writeIni(const std::string& text) {
    // Opening the stream truncates the old file, and the temporary closes at the end of the
    // statement, so the text is complete on disk before the next screen opens.
    std::ofstream(storage.path() / "game.ini", std::ios::binary) << text;
  }
  template <class T>
  Point at() {
    // Gives the position of the first live T. With none alive the expectation fails and a default
    // Point comes back. The result is a copy, so it stays usable after a press has replaced the
    // screen.
    Point point;
    bool seen = false;
    runtime().forEachLive<T>([&](T& object) {
      if (!seen) point = object.position();
      seen = true;
    });
    EXPECT_TRUE(seen);
    return point;
  }
};

// The main menu's two small buttons answer their keys as a tap, and only there: on a page the
// keys do nothing.
TEST_F(Screens, TheDailyPuzzleAndTheRecordOpenFromTheKeyboardOnTheMainMenuOnly) {
  for (const auto& [command, screen] :
       {std::pair{Command::DailyPuzzle, kDailyPuzzle}, std::pair{Command::MyRecord, kRecordRoom}}) {
    open(kMainMenu);
    facilities().clearEffects();
    runtime().command(command);
    EXPECT_EQ(runtime().screenName(), screen);
    const std::vector<std::string>& effects = facilities().effects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sound button"), effects.end())
        << "the click of a navigation button";
    open(kChooseBoard);
    runtime().command(command);
    EXPECT_EQ(runtime().screenName(), kChooseBoard);
  }
}

TEST_F(Screens, TheBackKeyOnAMenuPageOpensTheMainMenuAtOnceAndDoesNotAsk) {
  for (const char* page : {kInfoRoom, kChooseBoard, kChooseBoardNormal}) {
    open(page);
    // Drops what opening the page recorded, so the exact list compared below comes from the back
    // key alone.
    facilities().clearEffects();
    // One frame with the key down; no answer is queued, so a question would fail the test.
    runtime().runFrame({}, true);
    EXPECT_EQ(runtime().screenName(), kMainMenu) << page;
    EXPECT_EQ(facilities().effects(),
              (std::vector<std::string>{"banner hide", "stop Fon", "loop Fon"}));
  }
}

TEST_F(Screens, EveryEntryToTheMainMenuRestartsTheOneMusicAndNoOtherScreenTouchesIt) {
  EXPECT_EQ(facilities().looping(SoundId::Fon), 1);
  const std::vector<std::string> visits = {kChooseBoard, "RCrest",           kMainMenu, kInfoRoom,
                                           kMainMenu,    kChooseBoardNormal, "R_Grid",  kMainMenu};
  for (const std::string& screen : visits) {
    facilities().clearEffects();
    open(screen);
    const auto& effects = facilities().effects();
    // Matching on the name catches both "stop Fon" and "loop Fon".
    const bool touched = std::any_of(effects.begin(), effects.end(), [](const std::string& e) {
      return e.find("Fon") != std::string::npos;
    });
    EXPECT_EQ(touched, screen == kMainMenu) << screen;
    // The count of loops stays at one after a return to the menu because the old loop is stopped
    // before the new one starts; without the stop it would grow with each return.
    EXPECT_EQ(facilities().looping(SoundId::Fon), 1) << screen;
  }
  open("RCrest");
  runtime().press(layout::kRestartButton);
  EXPECT_EQ(facilities().looping(SoundId::Fon), 1);
}

TEST_F(Screens, TheBannerShowsOnBoardsOnlyAndTheInfoScreenLeavesItAlone) {
  EXPECT_FALSE(facilities().bannerShown());
  open("R_Molot");
  EXPECT_TRUE(facilities().bannerShown());
  open(kChooseBoard);
  EXPECT_FALSE(facilities().bannerShown());
  // Brings the banner back first, so that the info screen has a shown banner to leave alone.
  open("R_Molot");
  open(kInfoRoom);  // only reached from the menu in play; here it must not change the banner
  EXPECT_TRUE(facilities().bannerShown());
  open(kMainMenu);
  EXPECT_FALSE(facilities().bannerShown());
}

TEST_F(Screens, ButtonsActOnThePressAndNavigationButtonsClickOnce) {
  struct Case {
    std::string screen;
    // A function and not a Point, because the button to press exists only once the screen has been
    // opened.
    std::function<Point(Screens&)> where;
    std::string next;
    int clicks;
  };
  const Case cases[] = {
      {kMainMenu, [](Screens& s) { return s.at<button_play>(); }, kChooseBoard, 1},
      {kMainMenu, [](Screens& s) { return s.at<button_info>(); }, kInfoRoom, 1},
      {kChooseBoard, [](Screens& s) { return s.at<goLeft>(); }, kChooseBoardNormal, 0},
      {kChooseBoard, [](Screens& s) { return s.at<goRight>(); }, kChooseBoardNormal, 0},
      {kChooseBoardNormal, [](Screens& s) { return s.at<goLeft>(); }, kChooseBoard, 0},
      {kChooseBoardNormal, [](Screens& s) { return s.at<goRight>(); }, kChooseBoard, 0},
      {kChooseBoardNormal, [](Screens& s) { return s.button("R_Android")->position(); },
       "R_Android", 0},
      {"R_Node", [](Screens&) { return layout::kRestartButton; }, "R_Node", 1},
  };
  for (const Case& c : cases) {
    open(c.screen);
    facilities().clearEffects();
    const Point point = c.where(*this);
    runtime().press(point);
    EXPECT_EQ(runtime().screenName(), c.next) << c.screen;
    const auto& effects = facilities().effects();
    // Counts exact entries. The page arrows and the board button expect 0 clicks, while play, info
    // and restart expect 1.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sound button"), c.clicks) << c.screen;
  }
}

TEST_F(Screens, AnArrowSwitchesOnceEvenThoughBothTestsAreMade) {
  open(kChooseBoard);
  facilities().clearEffects();
  runtime().press(at<goLeft>());
  EXPECT_EQ(runtime().screenName(), kChooseBoardNormal);
  // A second switch would lead back to the page the arrow was pressed on and record a second
  // "banner hide", so one entry and the screen name together prove a single switch.
  EXPECT_EQ(facilities().effects(), (std::vector<std::string>{"banner hide"}));
}

TEST_F(Screens, ExitClicksAfterTheQuestionWhateverTheAnswer) {
  // The answer has to be queued before the press, because the question is asked and answered
  // within it.
  facilities().queueAnswer(false);
  runtime().press(at<button_exit>());
  EXPECT_FALSE(runtime().ended());
  EXPECT_EQ(facilities().effects().back(), "sound button");
  facilities().queueAnswer(true);
  runtime().press(at<button_exit>());
  EXPECT_TRUE(runtime().ended());
  const auto& effects = facilities().effects();
  // The question comes second to last and the click last, which fixes their order.
  EXPECT_EQ(effects[effects.size() - 2], "question \"Do you want to quit?\" -> yes");
  EXPECT_EQ(effects.back(), "sound button");
}

// Another window or tab kept results while a page or a board showed the old ones: told that the
// store changed, each shows what is stored now, and the rules' transcript stays as it was.
TEST_F(Screens, APageAndABoardShowWhatAnotherWindowKeptOnceTheStoreChanged) {
  open("Choose_board");
  ASSERT_EQ(button("RCrest")->frame(), 0);
  writeIni("[board_settings]\nRCrest=2\nR_Arrow=5\n");
  const std::string before = transcript.str();
  runtime().storeChanged();
  EXPECT_EQ(button("RCrest")->frame(), 2);
  EXPECT_EQ(button("R_Arrow")->image(), 5);
  EXPECT_EQ(transcript.str(), before) << "the change made an effect of the rules";

  open("RCrest");
  EXPECT_EQ(board().bestShown(), 2);
  writeIni("[board_settings]\nRCrest=1\n");
  runtime().storeChanged();
  EXPECT_EQ(board().bestShown(), 1);
}

// The banner carries the game's own lines in turn, one each time a board is opened: the tips,
// then the board's record; it is a frontend's and the runtime's, never a rule's effect.
TEST_F(Screens, TheBannerSaysATipOrTheBoardsRecordInTurn) {
  const auto label = [&] {
    for (const PictureItem& item : runtime().picture().items) {
      if (const auto* banner = std::get_if<BannerItem>(&item)) return banner->label;
    }
    return std::string("no banner");
  };
  writeIni("[board_settings]\nRCrest=2\n");
  std::vector<std::string> said;
  for (std::size_t i = 0; i <= bannerTips().size() + 1; ++i) {
    open("Main_menu");
    EXPECT_EQ(label(), "no banner");
    open("RCrest");
    said.push_back(label());
  }
  std::vector<std::string> expected = bannerTips();
  expected.emplace_back("Your best on Cross: 2 pegs, silver");
  expected.push_back(bannerTips().front());
  EXPECT_EQ(said, expected);
  EXPECT_EQ(BoardLook::recordNote("Cross", 10), "No result on Cross yet: one peg is gold");
  EXPECT_EQ(BoardLook::recordNote("Cross", 1), "Your best on Cross: 1 peg, gold");
  EXPECT_EQ(BoardLook::recordNote("Cross", 5), "Your best on Cross: 5 pegs");
}

TEST_F(Screens, ABoardButtonShowsTheMarkOfItsStoredBest) {
  struct Case {
    const char* stored;
    int image;
    int frame;
  };
  // Stored results 1 to 3 give the frame of the same number, and 4 or more give frame 0. The image
  // follows the value up to 10; zero, a negative number and text that is no number all show as 10
  // with frame 0.
  const Case cases[] = {{"1", 1, 1}, {"2", 2, 2},   {"3", 3, 3},  {"4", 4, 0},   {"5", 5, 0},
                        {"9", 9, 0}, {"10", 10, 0}, {"0", 10, 0}, {"-2", 10, 0}, {"x", 10, 0}};
  for (const Case& c : cases) {
    // Written before the page opens: each round's new value shows up through the open that
    // follows.
    writeIni(std::string("[board_settings]\nR_Arrow = ") + c.stored + "\n");
    open(kChooseBoard);
    ASSERT_NE(button("R_Arrow"), nullptr);
    EXPECT_EQ(button("R_Arrow")->image(), c.image) << c.stored;
    EXPECT_EQ(button("R_Arrow")->frame(), c.frame) << c.stored;
    EXPECT_EQ(button("R_Arrow")->position(), layout::pageButton(1, 1));
  }
}

// Ends the game on the live board with exactly two pegs left and no jump between them.
void endWithTwoPegs(Screens& s) {
  std::vector<checker*> pegs;
  s.runtime().forEachLive<checker>([&](checker& peg) { pegs.push_back(&peg); });
  checker* first = pegs.front();
  checker* far = nullptr;
  for (checker* peg : pegs) {
    const Point a = first->position();
    const Point b = peg->position();
    // Distance is the sum of both axes and must exceed three pitches: 2 across and 2 down make 4
    // and qualify, 3 along one axis does not. The last peg that qualifies is kept.
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) > 3 * layout::kLatticePitch) far = peg;
  }
  // A fatal assertion leaves only this helper, not the calling test, and it requires the helper to
  // return void.
  ASSERT_NE(far, nullptr);
  // Works on the collected pointers, so no peg is deactivated while the runtime is walking its
  // live objects.
  for (checker* peg : pegs) {
    if (peg != first && peg != far) {
      peg->Active = 0;
      s.runtime().deactivate(*peg);
    }
  }
  s.runtime().release(first->position());
  // The end is not checked for at once; these frames let the check come due after the release.
  s.frames(Board::kEndCheckFrames);
}

TEST_F(Screens, TheResultRecordedOnEveryBoardShowsOnItsOwnButton) {
  // Results stay stored from one round to the next, so the number of marked buttons grows as the
  // loop walks the catalogue.
  for (const BoardDefinition& board : catalogue()) {
    const std::string key(board.key);
    open(key);
    endWithTwoPegs(*this);
    ASSERT_EQ(state().Konec, 1) << key;
    runtime().press(at<goChooseBoard>());
    // The two pages lead to each other, so one arrow press is enough when the board is not on the
    // first.
    if (button(key) == nullptr) runtime().press(at<goLeft>());
    ASSERT_NE(button(key), nullptr) << key;
    EXPECT_EQ(button(key)->frame(), 2) << key;
    int marked = 0;
    runtime().forEachLive<BoardButton>([&](BoardButton& b) { marked += b.frame() == 2 ? 1 : 0; });
    const auto& page = runtime().screenName() == kChooseBoard ? kFirstPage : kSecondPage;
    int playedOnPage = 0;
    for (const auto& row : page) {
      for (const auto& k : row) {
        const auto index = std::find_if(catalogue().begin(), catalogue().end(),
                                        [&](const BoardDefinition& b) { return b.key == k; }) -
                           catalogue().begin();
        // The pointer difference is the current board's index, and boards up to it have been
        // played. In the third round it is 2, so keys at indexes 0, 1 and 2 count if they are on
        // this page. A key missing from the catalogue gets the index one past the end and is not
        // counted.
        playedOnPage += index <= (&board - catalogue().data()) ? 1 : 0;
      }
    }
    EXPECT_EQ(marked, playedOnPage) << key;  // no other board's button was marked
  }
}

TEST_F(Screens, PlayAlwaysOpensTheFirstPage) {
  open(kChooseBoardNormal);
  // Leaves the second page by the back key, so that play is pressed after the other page was the
  // last one seen.
  runtime().runFrame({}, true);
  runtime().press(at<button_play>());
  EXPECT_EQ(runtime().screenName(), kChooseBoard);
}

TEST_F(Screens, TheBackKeyOnABoardAsksAlsoAfterTheEnd) {
  open("R_Tetris");
  endWithTwoPegs(*this);
  // Taken after the game has ended, so the comparison below shows that answering no changes
  // nothing in the dumped state.
  const std::string before = session.dump();
  facilities().queueAnswer(false);
  runtime().backKey();
  EXPECT_EQ(session.dump(), before);
  facilities().queueAnswer(true);
  runtime().backKey();
  EXPECT_EQ(runtime().screenName(), kMainMenu);
  // Two answers were queued and none is left, so both back presses asked, the second one too.
  EXPECT_EQ(facilities().queuedAnswers(), 0u);
}

}  // namespace
}  // namespace pegleap
