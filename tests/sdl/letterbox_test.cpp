// The letterbox: the canvas's scale and place in outputs of every shape, and pointer mapping.
#include "frontends/sdl/letterbox.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frontends/sdl/window_setup.hpp"

namespace pegleap::sdl {
namespace {

// An output size in device pixels, with the scale expected for it and the canvas's expected offset
// from the output's left and top edges.
struct FitCase {
  int width, height;
  double scale;
  int left, top;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesUniformlyAndCentres) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::fit(c.width, c.height);
  EXPECT_NEAR(box.scale, c.scale, 1e-6);
  EXPECT_EQ(box.left, c.left);
  EXPECT_EQ(box.top, c.top);
  // The canvas's corners map into the output, and back onto themselves.
  EXPECT_GE(box.deviceX(0), 0);
  EXPECT_LE(box.deviceX(kCanvasWidth), c.width);
  EXPECT_LE(box.deviceY(kCanvasHeight), c.height);
  // The first, a middle and the last logical pixel. Adding half the scale aims at the middle of
  // the enlarged pixel: at scale 2, x 296 starts at device 592, and 593 maps back to 296.
  for (Point p : {Point{0, 0}, Point{296, 526}, Point{591, 1051}}) {
    const Point back =
        box.logical(box.deviceX(p.x) + box.scale / 2, box.deviceY(p.y) + box.scale / 2);
    // Shrunk, several logical pixels share a device pixel; enlarged, the way back is exact.
    const int slack = box.scale >= 1 ? 0 : static_cast<int>(std::ceil(1 / box.scale));
    EXPECT_LE(std::abs(back.x - p.x), slack) << p.x << "," << p.y;
    EXPECT_LE(std::abs(back.y - p.y), slack) << p.x << "," << p.y;
  }
}

// The tighter side sets the scale and the other side's spare room is halved. For 1000 x 700 the
// height gives 700 / 1052, the canvas is about 394 wide, and (1000 - 394) / 2 leaves 303 on the
// left.
INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxFit,
    ::testing::Values(FitCase{592, 1052, 1.0, 0, 0}, FitCase{1184, 2104, 2.0, 0, 0},
                      FitCase{1000, 700, 700.0 / 1052, 303, 0}, FitCase{592, 1200, 1.0, 0, 74},
                      FitCase{296, 526, 0.5, 0, 0}, FitCase{2000, 2104, 2.0, 408, 0}));

// The canvas covers roughly x 303 to 697 here, so 10 and 990 lie in the bars. They must not be
// clamped to the edge, or a press in a bar would count as one on the canvas.
TEST(Letterbox, PointsInTheBarsMapOutsideTheCanvas) {
  const Letterbox box = Letterbox::fit(1000, 700);
  EXPECT_LT(box.logical(10, 350).x, 0);
  EXPECT_GE(box.logical(990, 350).x, kCanvasWidth);
}

struct SizeCase {
  int usableWidth, usableHeight, width, height;
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, KeepsTheCanvasShapeAndFitsTheUsableArea) {
  const SizeCase& c = GetParam();
  int width = 0;
  int height = 0;
  windowSize(c.usableWidth, c.usableHeight, width, height);
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
}

// The window is never larger than the canvas in these cases, and shrunken sides round down: 592 *
// 740 / 1052 is 416.4, giving 416, and 1052 * 400 / 592 is 710.8, giving 710. An area of 0 x 0
// falls back to the full size.
INSTANTIATE_TEST_SUITE_P(Displays, WindowSize,
                         ::testing::Values(SizeCase{1920, 1200, 592, 1052},
                                           SizeCase{1920, 1052, 592, 1052},
                                           SizeCase{1366, 740, 416, 740},
                                           SizeCase{400, 2000, 400, 710},
                                           SizeCase{0, 0, 592, 1052}));

struct DriverCase {
  const char* driver;
  const char* requested;
  bool nowhere;
};

class DisplayCheck : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DisplayCheck, OnlyAnInvisibleDriverNobodyAskedForMeansNoDisplay) {
  const DriverCase& c = GetParam();
  EXPECT_EQ(drawsNowhere(c.driver, c.requested), c.nowhere);
}

// The same driver name gives either answer: "dummy" means no display when nothing was requested,
// but is accepted when it was requested by name. A null driver is not reported as drawing nowhere.
INSTANTIATE_TEST_SUITE_P(
    Drivers, DisplayCheck,
    ::testing::Values(DriverCase{"x11", nullptr, false}, DriverCase{"wayland", nullptr, false},
                      DriverCase{"KMSDRM", nullptr, false}, DriverCase{"offscreen", nullptr, true},
                      DriverCase{"dummy", nullptr, true}, DriverCase{"dummy", "", true},
                      DriverCase{"offscreen", "offscreen", false},
                      DriverCase{"dummy", "dummy", false}, DriverCase{nullptr, nullptr, false}));

}  // namespace
}  // namespace pegleap::sdl
