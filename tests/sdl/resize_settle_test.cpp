// A burst of resizes is drawn once, when it has settled; a frame at the old scale is not held up.
#include "frontends/sdl/resize_settle.hpp"

#include <gtest/gtest.h>

namespace pegleap::sdl {
namespace {

constexpr std::uint64_t kSettle = ResizeSettle::kSettleMs;

TEST(ResizeSettle, ABurstOfResizesIsDrawnOnceItHasSettled) {
  ResizeSettle settle;
  EXPECT_FALSE(settle.waits(0, true)) << "before any resize nothing waits";
  // Forty resizes 15 ms apart, as a dragged edge makes them: no frame at a new scale in between.
  int drawn = 0;
  std::uint64_t now = 1000;
  for (int i = 0; i < 40; ++i, now += 15) {
    settle.resized(now);
    drawn += settle.waits(now + 1, true) ? 0 : 1;
  }
  EXPECT_EQ(drawn, 0);
  const std::uint64_t last = now - 15;
  EXPECT_TRUE(settle.waits(last + kSettle - 1, true));
  EXPECT_FALSE(settle.waits(last + kSettle, true)) << "settled: the frame is drawn";
  EXPECT_FALSE(settle.pending());
}

TEST(ResizeSettle, AFrameAtTheScaleAlreadyPaintedIsDrawnAtOnce) {
  ResizeSettle settle;
  settle.resized(100);
  EXPECT_FALSE(settle.waits(101, false));
  EXPECT_TRUE(settle.waits(102, true));
}

// A sleeping loop wakes when the waiting frame is due, and sleeps its full time otherwise.
TEST(ResizeSettle, SleepsUntilTheWaitingFrameIsDue) {
  ResizeSettle settle;
  EXPECT_EQ(settle.sleepMs(0, 500), 500);
  settle.resized(1000);
  EXPECT_EQ(settle.sleepMs(1000, 500), static_cast<int>(kSettle));
  EXPECT_EQ(settle.sleepMs(1000 + kSettle - 10, 500), 10);
  EXPECT_EQ(settle.sleepMs(1000 + kSettle + 50, 500), 1) << "overdue: at once, never 0 (forever)";
  EXPECT_EQ(settle.sleepMs(1000, 20), 20);
}

}  // namespace
}  // namespace pegleap::sdl
