// What a screen reader is told: a new screen whole, a dialog alone, and then only what changed.
#include "platform/announcer.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

struct Announcing : GameFixture {
  Announcer announcer;
  std::optional<std::string> next() { return announcer.next(runtime().picture()); }
};

TEST_F(Announcing, ANewScreenWholeThenOnlyWhatChangedAndADialogAlone) {
  const std::optional<std::string> menu = next();
  ASSERT_TRUE(menu);
  EXPECT_NE(menu->find("Play"), std::string::npos) << *menu;
  EXPECT_NE(menu->find("Exit"), std::string::npos) << *menu;
  EXPECT_FALSE(next()) << "nothing changed, nothing is said";

  open("RCrest");
  const std::optional<std::string> board = next();
  ASSERT_TRUE(board);
  EXPECT_NE(board->find("Cross"), std::string::npos) << *board;
  EXPECT_NE(board->find("Pegs left: 9"), std::string::npos) << *board;
  tap(2, 3);
  tap(0, 3);
  const std::optional<std::string> jumped = next();
  ASSERT_TRUE(jumped);
  EXPECT_NE(jumped->find("Pegs left: 8"), std::string::npos) << *jumped;
  EXPECT_EQ(jumped->find("Cross"), std::string::npos) << "the name was said already: " << *jumped;

  open("Main_menu");
  ASSERT_TRUE(next());
  Picture asking = runtime().picture();
  asking.dialog = questionDialog("Do you want to quit?");
  EXPECT_EQ(announcer.next(asking), "Do you want to quit?. Yes. No");
}

}  // namespace
}  // namespace pegleap
