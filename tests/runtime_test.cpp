// The scene runtime's delivery order, deferred screen changes, timers and position test.
#include "platform/runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_facilities.hpp"
#include "platform/ini_store.hpp"

namespace pegleap {
namespace {

// Drives a Runtime by hand and compares what its objects report with an exact list of events.
// Probes, the screen-entered hook and the preamble all append to this one journal, so its order
// shows how deliveries, screen changes and timers interleave. The fixture enters the screen First,
// with two probes on the same spot, and empties the journal before each test body. Tests hang
// actions on the probes' callbacks to change the runtime in the middle of a delivery.
std::vector<std::string> journal;

// A hole-sized object that writes each event it gets into the journal.
class Probe : public Object {
 public:
  explicit Probe(std::string name) : Object(Sprite::Hole), name_(std::move(name)) {}
  std::string_view kind() const override { return "Probe"; }
  void onPress() override {
    journal.push_back(name_ + " press");
    // The hook runs after the entry is written, so whatever it journals follows the press that
    // caused it.
    if (onPressed) onPressed();
  }
  void onRelease() override { journal.push_back(name_ + " release"); }
  void onTimer() override {
    journal.push_back(name_ + " timer@" + std::to_string(runtime().frameNumber()));
    if (onTimed) onTimed();
  }
  void onBackKey() override { journal.push_back(name_ + " back"); }
  std::function<void()> onPressed;
  std::function<void()> onTimed;
  Runtime& rt() { return runtime(); }

 private:
  std::string name_;
};

// A second type with the same sprite, which shows that lookups and mass deactivation by type leave
// other types alone.
class Other : public Object {
 public:
  Other() : Object(Sprite::Hole) {}
  std::string_view kind() const override { return "Other"; }
};

struct RuntimeTest : ::testing::Test {
  HeadlessFacilities facilities;
  IniFileStore store{""};
  // Declared after the facilities and the store because it is built from them; members are
  // destroyed in reverse order, so it also goes first.
  Runtime runtime{Facilities{facilities, facilities, store}};
  Probe* a = nullptr;
  Probe* b = nullptr;

  void SetUp() override {
    // The journal is global and would otherwise carry entries over from the previous test.
    journal.clear();
    runtime.setDialogServer(&facilities);
    runtime.onScreenEntered = [](const std::string& name) { journal.push_back("enter " + name); };
    runtime.setScreenPreamble([] { journal.push_back("preamble"); });
    runtime.addScreen("First", [this] {
      // Set-up points a and b at the new probes each time First is entered, so tests can go on
      // using them after a restart. Sharing a position lets one press reach both.
      a = &runtime.create<Probe>({100, 100}, "a");
      b = &runtime.create<Probe>({100, 100}, "b");
    });
    runtime.addScreen("Second", [this] { runtime.create<Probe>({300, 300}, "c"); });
    runtime.switchTo("First");
    // Entering First has already journalled its own entry and the preamble.
    journal.clear();
    runtime.setDialogServer(&facilities);
  }
};

TEST_F(RuntimeTest, PreambleRunsBeforeTheSetUpOfEveryScreen) {
  runtime.switchTo("Second");
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Second", "preamble"}));
  EXPECT_EQ(runtime.screenName(), "Second");
  EXPECT_EQ(runtime.liveCount(), 1);
}

TEST_F(RuntimeTest, PressReachesEveryLiveObjectUnderThePointerInCreationOrder) {
  runtime.press({100, 100});
  // The box runs from 32 below the centre to 31 above it on each axis, so 131 and 68 are both
  // still inside while 132 is not.
  runtime.release({131, 68});
  runtime.press({132, 100});  // the far edge of a 64-pixel box is outside it
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "b press", "a release", "b release"}));
}

TEST_F(RuntimeTest, ObjectDeactivatedDuringADeliveryDoesNotGetIt) {
  a->onPressed = [this] { runtime.deactivate(*b); };
  runtime.press({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"a press"}));
  EXPECT_EQ(runtime.liveCount(), 1);
  EXPECT_FALSE(runtime.liveAt<Probe>({200, 200}));
}

TEST_F(RuntimeTest, ObjectCreatedDuringADeliveryDoesNotGetIt) {
  a->onPressed = [this] {
    a->onPressed = nullptr;
    runtime.create<Probe>({100, 100}, "late");
  };
  runtime.press({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "b press"}));
  journal.clear();
  runtime.press({100, 100});
  // The newcomer was created last, so it also comes last in the delivery order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "b press", "late press"}));
}

TEST_F(RuntimeTest, SwitchTakesEffectOnlyWhenTheDeliveryIsComplete) {
  a->onPressed = [this] {
    runtime.switchTo("Second");
    journal.push_back("still on " + runtime.screenName());
  };
  runtime.press({100, 100});
  // The pending switch does not cut the press short: b still gets it before Second is set up.
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "still on First", "b press",
                                               "enter Second", "preamble"}));
}

TEST_F(RuntimeTest, RestartDiscardsObjectsAndTheirTimersAndSetsUpAgain) {
  // Two frames would be up within the five run below, so a timer that outlived the restart would
  // show in the journal.
  a->setTimer(2);
  const ObjectId oldA = a->id();
  runtime.restart();
  EXPECT_EQ(journal, (std::vector<std::string>{"enter First", "preamble"}));
  EXPECT_NE(a->id(), oldA);
  journal.clear();
  for (int i = 0; i < 5; ++i) runtime.runFrame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(RuntimeTest, TimerRunsOutInTheNthFrameAndRestartsWhenSetAgain) {
  a->setTimer(3);
  runtime.runFrame();
  runtime.runFrame();
  // The first setting would run out in frame 3; this one, made after frame 2, moves that to 2 + 3
  // = 5. Frames run on to 7, so the single entry also shows that the timer does not repeat.
  a->setTimer(3);  // set afresh two frames in
  EXPECT_TRUE(a->timerRunning());
  for (int i = 0; i < 5; ++i) runtime.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a timer@5"}));
  EXPECT_FALSE(a->timerRunning());
}

TEST_F(RuntimeTest, TimerSetByInputOfAFrameCountsFromThatFrame) {
  // Input delivered at the start of frame 1 sets the timer; it runs out in frame 1 + 2.
  a->onPressed = [this] { a->setTimer(2); };
  const PointerEvent press{PointerEvent::Type::Press, {100, 100}};
  runtime.runFrame(std::span(&press, 1));
  runtime.runFrame();
  // Frame 2 has passed without the timer, so the last entry is still from the press in frame 1.
  EXPECT_EQ(journal.back(), "b press");
  runtime.runFrame();
  EXPECT_EQ(journal.back(), "a timer@3");
}

TEST_F(RuntimeTest, TimersRunningOutTogetherFireInCreationOrderUntilTheScreenChanges) {
  // Set in reverse, so that the expected order can only come from creation and not from the order
  // of setting.
  b->setTimer(1);
  a->setTimer(1);
  runtime.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a timer@1", "b timer@1"}));

  journal.clear();
  a->setTimer(1);
  b->setTimer(1);
  a->onTimed = [this] { runtime.switchTo("Second"); };
  runtime.runFrame();
  // Unlike a press, which still reaches the remaining objects, a requested switch keeps b's timer
  // from firing in the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a timer@2", "enter Second", "preamble"}));
}

TEST_F(RuntimeTest, DeactivatedObjectsGetNoEventsAndAreNotFound) {
  runtime.create<Other>({300, 300});
  EXPECT_TRUE(runtime.liveAt<Other>({300, 300}));
  EXPECT_FALSE(runtime.liveAt<Probe>({300, 300}));
  // Left running on purpose: deactivation must silence a due timer as well as input.
  a->setTimer(1);
  runtime.deactivateAll<Probe>();
  runtime.press({100, 100});
  runtime.backKey();
  runtime.runFrame();
  EXPECT_TRUE(journal.empty());
  // The one left is the Other, which deactivating the probes did not touch.
  EXPECT_EQ(runtime.liveCount(), 1);
  EXPECT_FALSE(runtime.liveAt<Probe>({100, 100}));
}

TEST_F(RuntimeTest, IdentitiesAreNonzeroAndUnique) {
  EXPECT_NE(a->id(), 0u);
  EXPECT_NE(a->id(), b->id());
}

TEST_F(RuntimeTest, EndTakesEffectAfterTheDeliveryAndStopsEverything) {
  bool ended = false;
  runtime.onGameEnded = [&] { ended = true; };
  a->onPressed = [this, &ended] {
    runtime.endGame();
    // Asked for after the end, this switch must have no effect, so the screen name below stays
    // First.
    runtime.switchTo("Second");
    journal.push_back(ended ? "ended early" : "not yet");
  };
  runtime.press({100, 100});
  EXPECT_TRUE(ended);
  EXPECT_TRUE(runtime.ended());
  EXPECT_EQ(runtime.screenName(), "First");
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "not yet", "b press"}));
  journal.clear();
  runtime.press({100, 100});
  runtime.backKey();
  EXPECT_TRUE(journal.empty());
}

TEST_F(RuntimeTest, DrawVersionGrowsOnlyWithVisibleChanges) {
  const auto before = runtime.pictureVersion();
  // The probe already shows frame 0 and stands at this position, so neither call changes the
  // picture.
  a->setFrame(0);
  a->setPosition(a->position());
  runtime.runFrame();
  EXPECT_EQ(runtime.pictureVersion(), before);
  a->setFrame(1);
  EXPECT_GT(runtime.pictureVersion(), before);
}

}  // namespace
}  // namespace pegleap
