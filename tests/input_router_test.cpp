// The input router: a dialog takes the input while it is open, the screen gets it the moment
// it arrives, and input held back while the frontend waits reaches the game in its order.
#include "platform/input_router.hpp"

#include <gtest/gtest.h>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

struct Routing : GameFixture {
  bool holding = false;
  InputRouter router{runtime(), [](const DialogPicture&, Point) { return std::optional<int>(0); }};
  void SetUp() override {
    router.holdWhile([this] { return holding; });
    open("RCrest");
  }
};

TEST_F(Routing, AJumpReachesTheBoardAtOnceAndRunsNoFrame) {
  const long frame = runtime().frameNumber();
  for (const Point p : {layout::cellPoint(2, 3), layout::cellPoint(0, 3)}) {
    router.press(p);
    router.release(p);
  }
  EXPECT_EQ(board().livePegs(), 8);
  EXPECT_EQ(runtime().frameNumber(), frame);
}

TEST_F(Routing, InputHeldBackReachesTheGameInItsOrderOnceTheWaitIsOver) {
  holding = true;
  router.press(layout::cellPoint(2, 3));
  router.release(layout::cellPoint(2, 3));
  router.press(layout::cellPoint(0, 3));
  router.release(layout::cellPoint(0, 3));
  router.backKey();  // asks "Are you sure you want to quit?" once delivered
  router.deliverWaiting();
  EXPECT_EQ(board().livePegs(), 9) << "input reached the board while the frontend waited";
  EXPECT_TRUE(router.waiting());
  holding = false;
  facilities().queueAnswer(false);
  router.deliverWaiting();
  EXPECT_FALSE(router.waiting());
  EXPECT_EQ(board().livePegs(), 8) << "the jump, then the back key's question, in that order";
  EXPECT_NE(transcript.str().find("question \"Are you sure you want to quit?\" -> no"),
            std::string::npos)
      << transcript.str();
}

}  // namespace
}  // namespace pegleap
