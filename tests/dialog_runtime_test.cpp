// Dialogs held by the runtime: what waits for the answer, what the answer runs, what input does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/headless_facilities.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap {
namespace {

// A hole-sized object that writes what it gets into the test's journal and does what it is told.
class Actor : public Object {
 public:
  // The journal is held by reference and shared by all actors of a test, so it shows the order of
  // events across objects; it has to outlive them.
  Actor(std::string name, std::vector<std::string>& journal)
      : Object(Sprite::Hole), name_(std::move(name)), journal_(journal) {}
  std::string_view kind() const override { return "Actor"; }
  void onPress() override { act(" press", onPressed); }
  void onRelease() override { act(" release", nullptr); }
  // Adds the frame number, so a test can tell in which frame a timer ran out, for example
  // "timer@2".
  void onTimer() override { act(" timer@" + std::to_string(runtime().frameNumber()), onTimed); }
  void onBackKey() override { act(" back", onBack); }
  Runtime& rt() { return runtime(); }

  // Reactions set by a test; an empty one is skipped and the event is just written down.
  std::function<void()> onPressed;
  std::function<void()> onTimed;
  std::function<void()> onBack;

 private:
  // Writes the entry before running the reaction, so "a press" precedes whatever the reaction
  // itself adds.
  void act(const std::string& what, const std::function<void()>& then) {
    journal_.push_back(name_ + what);
    if (then) then();
  }
  std::string name_;
  std::vector<std::string>& journal_;
};

// No dialog server: dialogs stay open until the test answers them, as with a player.
class DialogRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the first switchTo, and the journal is emptied at the end of SetUp, so each test
    // starts with no entries from the set-up.
    runtime.onScreenEntered = [this](const std::string& name) {
      journal.push_back("enter " + name);
    };
    runtime.addScreen("First", [this] {
      // Both actors stand on the same point, so one press is delivered to both, a first. That
      // gives the tests a delivery that a dialog can interrupt halfway.
      a = &runtime.create<Actor>({100, 100}, "a", journal);
      b = &runtime.create<Actor>({100, 100}, "b", journal);
    });
    runtime.addScreen("Second", [this] { runtime.create<Actor>({300, 300}, "c", journal); });
    runtime.switchTo("First");
    journal.clear();
  }
  // Makes `actor` ask, writing the answer into the journal.
  std::function<void()> asks(const std::string& text) {
    // The text is captured by value, since the reaction and the answer run long after asks() has
    // returned.
    return [this, text] {
      runtime.ask(text,
                  [this, text](bool yes) { journal.push_back(text + (yes ? " yes" : " no")); });
    };
  }

  // Member order matters: the journal, facilities and store are built before the runtime that
  // refers to them and destroyed after it.
  std::vector<std::string> journal;
  HeadlessFacilities facilities;
  IniFileStore store{""};
  // The same headless object fills the first two roles of Facilities.
  Runtime runtime{Facilities{facilities, facilities, store}};
  Actor* a = nullptr;
  Actor* b = nullptr;
};

TEST_F(DialogRuntimeTest, TheRestOfADeliveryWaitsForTheAnswerAndItsSwitchForTheEnd) {
  a->onPressed = [this] {
    runtime.ask("Go?", [this](bool yes) {
      journal.push_back(yes ? "answered yes" : "answered no");
      // Asked for inside the answer, the switch is only noted; the next line still reads "First"
      // as the screen name.
      if (yes) runtime.switchTo("Second");
      journal.push_back("still on " + runtime.screenName());
    });
  };
  runtime.press({100, 100});
  // press() has returned with the dialog open, and b has not been reached yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"a press"}));
  ASSERT_TRUE(runtime.dialogOpen());
  EXPECT_EQ(runtime.picture().dialog->text, "Go?");
  runtime.answerDialog(0);
  // b gets the press after the answer, and the switch waits until b has had it.
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "answered yes", "still on First",
                                               "b press", "enter Second"}));
  EXPECT_FALSE(runtime.dialogOpen());
}

TEST_F(DialogRuntimeTest, WhileADialogIsOpenNoFrameRunsNoTimerCountsAndNoObjectHearsAnything) {
  a->onPressed = asks("Sure?");
  // Due in the very next frame, so any frame that slipped through behind the dialog would show up
  // in the journal.
  b->setTimer(1);
  runtime.press({100, 100});
  journal.clear();
  const long frame = runtime.frameNumber();
  for (int i = 0; i < 5; ++i) runtime.runFrame({}, true);
  runtime.press({100, 100});
  runtime.release({100, 100});
  runtime.backKey();
  EXPECT_EQ(runtime.frameNumber(), frame);
  // GoogleTest evaluates the streamed part only when the check fails, and then the journal has a
  // first entry to show.
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_FALSE(runtime.wantsFrames()) << "a frontend would spin while the dialog waits";
  runtime.dismissDialog();
  // Dismissing answers no and then resumes the interrupted press. The press made meanwhile is
  // dropped, not queued: b hears one press, not two.
  EXPECT_EQ(journal, (std::vector<std::string>{"Sure? no", "b press"}));
  EXPECT_TRUE(runtime.wantsFrames()) << "b's timer still runs";
  runtime.runFrame();
  // The five frames asked for during the dialog did not count, so the timer runs out in frame + 1.
  EXPECT_EQ(journal.back(), "b timer@" + std::to_string(frame + 1));
}

TEST_F(DialogRuntimeTest, ATimerThatAsksHoldsBackTheTimersDueWithItAndTheFrameGoesOnAfter) {
  a->setTimer(2);
  b->setTimer(2);
  // Both timers are due in frame 2 and a's comes first, so its message opens while b's is still to
  // be handled.
  a->onTimed = [this] { runtime.message("Over", [this] { journal.push_back("read"); }); };
  b->onTimed = [this] {
    journal.push_back("b sees the message closed: " +
                      std::string(runtime.dialogOpen() ? "no" : "yes"));
  };
  runtime.runFrame();
  runtime.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a timer@2"}));
  runtime.answerDialog(0);
  // b still reports frame 2: the answer finishes the interrupted frame and does not start a new
  // one.
  EXPECT_EQ(journal, (std::vector<std::string>{"a timer@2", "read", "b timer@2",
                                               "b sees the message closed: yes"}));
}

TEST_F(DialogRuntimeTest, AnAnswerCanOpenTheNextDialogAndTheDeliveryWaitsForBoth) {
  a->onPressed = [this] {
    runtime.ask("First?", [this](bool) {
      // Opened from within the answer to the first dialog, so b's press must stay held back
      // through a second wait.
      runtime.message("Second", [this] { journal.push_back("both answered"); });
    });
  };
  runtime.press({100, 100});
  // Button 1 is no; this answer ignores the value and opens the message either way.
  runtime.answerDialog(1);
  ASSERT_TRUE(runtime.dialogOpen());
  // A message has a single button, so 0 is the index that closes it.
  EXPECT_EQ(runtime.picture().dialog->buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"a press"}));
  runtime.answerDialog(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a press", "both answered", "b press"}));
}

struct ChoiceCase {
  const char* name;
  // An empty optional stands for a pointer that is over no button.
  std::vector<std::pair<bool, std::optional<int>>> pointer;  // press?, button under the pointer
  std::optional<std::string> answer;                         // none: the dialog stays open
};

class DialogChoice : public DialogRuntimeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DialogChoice, APressAndAReleaseOnOneButtonChooseIt) {
  a->onPressed = asks("Quit?");
  runtime.press({100, 100});
  for (auto [press, button] : GetParam().pointer) {
    press ? runtime.pressDialog(button) : runtime.releaseDialog(button);
  }
  if (GetParam().answer) {
    EXPECT_FALSE(runtime.dialogOpen());
    // Entry 0 is "a press", so the answer is the second entry; b's press comes after it.
    EXPECT_EQ(journal.at(1), "Quit? " + *GetParam().answer);
  } else {
    EXPECT_TRUE(runtime.dialogOpen());
    // Only "a press" is there: with no choice made, b is still waiting.
    EXPECT_EQ(journal.size(), 1u);
  }
}

// A button is chosen only when press and release meet on it. In slid_back the pair 1, 0 chooses
// nothing but must leave the dialog usable, so the following pair 1, 1 answers no.
INSTANTIATE_TEST_SUITE_P(
    Pointer, DialogChoice,
    ::testing::Values(
        ChoiceCase{"yes", {{true, 0}, {false, 0}}, "yes"},
        ChoiceCase{"no", {{true, 1}, {false, 1}}, "no"},
        ChoiceCase{"release_alone", {{false, 0}}, std::nullopt},
        ChoiceCase{"yes_then_no", {{true, 0}, {false, 1}}, std::nullopt},
        ChoiceCase{"outside_then_yes", {{true, std::nullopt}, {false, 0}}, std::nullopt},
        ChoiceCase{"slid_back", {{true, 1}, {false, 0}, {true, 1}, {false, 1}}, "no"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogRuntimeTest, TheBackKeyMeansOkOnAMessageAndNoOnAQuestion) {
  a->onPressed = asks("Quit?");
  runtime.press({100, 100});
  // Closes the question before the message below is opened, which the second half of the test
  // needs.
  runtime.dismissDialog();
  EXPECT_EQ(journal.at(1), "Quit? no");
  bool read = false;
  runtime.message("Notice", [&] { read = true; });
  // The callback runs before this call returns, which is why the local variable can be captured by
  // reference and checked right after.
  runtime.dismissDialog();
  EXPECT_TRUE(read);
}

TEST_F(DialogRuntimeTest, ANoticeFromTheFrontendStopsTheFramesUntilItIsRead) {
  b->setTimer(1);
  // No object asked for this one and it has no callback, so there is no delivery to resume, only
  // frames to hold back.
  runtime.message("Your result could not be saved.");
  runtime.runFrame();
  EXPECT_TRUE(journal.empty());
  runtime.answerDialog(0);
  runtime.runFrame();
  // The timer reports frame 1, although runFrame was called twice: the call made under the notice
  // did not advance the number.
  EXPECT_EQ(journal, (std::vector<std::string>{"b timer@1"}));
}

TEST_F(DialogRuntimeTest, EveryChangeOfTheDialogMovesThePictureVersion) {
  a->onPressed = asks("Quit?");
  std::uint64_t version = runtime.pictureVersion();
  // Reports a change since the previous check and then takes the current version as the new base,
  // so each call covers just the step before it.
  auto moved = [&] {
    const bool changed = runtime.pictureVersion() != version;
    version = runtime.pictureVersion();
    return changed;
  };
  runtime.press({100, 100});
  EXPECT_TRUE(moved()) << "opening";
  runtime.pressDialog(0);
  EXPECT_TRUE(moved()) << "holding";
  runtime.pressDialog(0);
  // A frontend can redraw on a version change, so a press that alters nothing must not move it.
  EXPECT_FALSE(moved()) << "holding the same button again";
  runtime.releaseDialog(0);
  EXPECT_TRUE(moved()) << "answering";
}

}  // namespace
}  // namespace pegleap
