// The frame clock: a fixed rate whatever the input, one catch-up rule, and input handed over
// between frames that counts its timers from the frame that comes next.
#include "platform/frame_clock.hpp"

#include <gtest/gtest.h>

#include "frontends/headless/headless_facilities.hpp"
#include "platform/ini_store.hpp"
#include "platform/runtime.hpp"

namespace pegleap {
namespace {

constexpr double kPeriod = 1000.0 / 60;

TEST(FrameClock, RunsSixtyFramesASecondHoweverOftenItIsAsked) {
  FrameClock clock(60);
  EXPECT_EQ(clock.take(1000), 0) << "a clock that starts runs its first frame a period later";
  long frames = 0;
  // Asked 40 times a frame, as by a burst of clicks: still one frame a period.
  for (double now = 1000; now <= 2000; now += kPeriod / 40) frames += clock.take(now);
  EXPECT_EQ(frames, 60);
}

TEST(FrameClock, AStallRunsAtMostOneFrameAndGoesOnFromThere) {
  FrameClock clock(60);
  clock.take(0);
  EXPECT_EQ(clock.take(3 * kPeriod), 3) << "a short delay is caught up";
  EXPECT_EQ(clock.take(3 * kPeriod + 500), 1) << "a long one is not raced through";
  EXPECT_EQ(clock.take(3 * kPeriod + 500 + kPeriod), 1);
}

TEST(FrameClock, SaysHowLongUntilTheNextFrameAndStartsAfreshWhenStopped) {
  FrameClock clock(60);
  clock.take(100);
  EXPECT_NEAR(clock.msUntilNext(100), kPeriod / 2, 1e-9);
  EXPECT_EQ(clock.take(100 + kPeriod / 2 + 0.01), 1);
  EXPECT_EQ(clock.msUntilNext(100 + 2 * kPeriod), 0) << "a frame is overdue";
  clock.stop();
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(clock.take(5000), 0) << "a stopped clock counts nothing it missed";
}

// An object whose timer, set by a press, counts the frames until it runs out.
class Stopwatch : public Object {
 public:
  explicit Stopwatch(long& ranOutIn) : Object(Sprite::Hole), ranOutIn_(ranOutIn) {}
  std::string_view kind() const override { return "Stopwatch"; }
  void onPress() override { setTimer(61); }
  void onTimer() override { ranOutIn_ = runtime().frameNumber(); }

 private:
  long& ranOutIn_;
};

long frameOfTheEnd(bool inputBetweenFrames) {
  HeadlessFacilities facilities;
  IniFileStore store{""};
  Runtime runtime{Facilities{facilities, facilities, store}};
  long ranOutIn = -1;
  runtime.addScreen("Timing", [&] { runtime.create<Stopwatch>({100, 100}, ranOutIn); });
  runtime.switchTo("Timing");
  runtime.setInputBetweenFrames(inputBetweenFrames);
  for (int i = 0; i < 5; ++i) runtime.runFrame();
  runtime.press({100, 100});  // between frames 5 and 6
  for (int i = 0; i < 70 && ranOutIn < 0; ++i) runtime.runFrame();
  return ranOutIn;
}

TEST(InputBetweenFrames, CountsItsTimersFromTheFrameThatComesNext) {
  // Handed over at once, the press still belongs to frame 6, so 61 frames later is frame 67:
  // never sooner than a timer set in that frame, whatever the input does to the clock.
  EXPECT_EQ(frameOfTheEnd(true), 67);
  // A test tool's input belongs to the frame that ran last.
  EXPECT_EQ(frameOfTheEnd(false), 66);
}

}  // namespace
}  // namespace pegleap
