// The game as a frontend gets it from makeGame: on the main menu, and with the solver behind the
// board screen's line of what is still possible.
#include "platform/game_entry.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <variant>

#include "frontends/headless/headless_facilities.hpp"
#include "platform/ini_store.hpp"
#include "platform/layout.hpp"

namespace pegleap {
namespace {

bool shows(const Picture& picture, const std::string& text) {
  for (const PictureItem& item : picture.items) {
    if (const auto* line = std::get_if<TextItem>(&item); line != nullptr && line->text == text) {
      return true;
    }
  }
  return false;
}

TEST(GameEntry, APlayersBoardSaysWhatIsStillPossibleOnceTheSolverHasAnswered) {
  HeadlessFacilities facilities;
  IniFileStore store{""};
  Runtime runtime{Facilities{facilities, facilities, store}};
  runtime.setDialogServer(&facilities);
  const std::unique_ptr<GameInstance> game = makeGame(runtime);
  ASSERT_EQ(runtime.screenName(), "Main_menu");
  runtime.switchTo("RCrest");
  // The first jump of a game that clears the cross: one peg is still possible after it.
  for (Point p : {layout::cellPoint(2, 3), layout::cellPoint(0, 3)}) {
    runtime.press(p);
    runtime.release(p);
  }
  ASSERT_TRUE(shows(runtime.picture(), "thinking...") ||
              shows(runtime.picture(), "1 peg still possible"));
  // The game wants frames while its question is open (and while the jump's hop plays); the
  // frames run as fast as they come, so the test waits for the answer and never for a time. A
  // solver that never answered would be stopped by the suite's timeout.
  while (!shows(runtime.picture(), "1 peg still possible") && runtime.wantsFrames()) {
    runtime.runFrame();
    std::this_thread::yield();
  }
  EXPECT_TRUE(shows(runtime.picture(), "1 peg still possible"));
}

}  // namespace
}  // namespace pegleap
