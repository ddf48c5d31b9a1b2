// The additions' art: undo, redo and hint that show when they cannot act, undo and redo that
// point their own ways, the sound switch's two states, the hint's marks in a look of their own
// and a fading peg.
#include <gtest/gtest.h>

#include "art/art.hpp"
#include "image_probe.hpp"

namespace pegleap::art {
namespace {

TEST(ControlFrames, EachImageHasTheFramesItsOverlaysShow) {
  EXPECT_EQ(frameCount(Sprite::Undo), 2);
  EXPECT_EQ(frameCount(Sprite::Redo), 2);
  EXPECT_EQ(frameCount(Sprite::SoundToggle), 2);
  EXPECT_EQ(frameCount(Sprite::HintMark), 2);
  EXPECT_EQ(frameCount(Sprite::PegLeaving), 4);
  EXPECT_EQ(frameCount(Sprite::Hint), 2);
  EXPECT_EQ(frameCount(Sprite::ShowMe), 2);
  EXPECT_EQ(frameCount(Sprite::Back), 1);
  EXPECT_EQ(frameCount(Sprite::Cursor), 1);
}

// Two looks that must be told apart without colour: they differ in lightness over a good share.
struct LookPair {
  const char* what;
  Sprite a;
  int frameA;
  Sprite b;
  int frameB;
};

class LooksDifferInGrey : public ::testing::TestWithParam<LookPair> {};

TEST_P(LooksDifferInGrey, OverAGoodShareOfThePicture) {
  const LookPair& pair = GetParam();
  for (const double scale : {1.0, 2.0}) {
    const Image a = paintSprite(pair.a, pair.frameA, scale);
    const Image b = paintSprite(pair.b, pair.frameB, scale);
    ASSERT_EQ(a.width, b.width) << pair.what;
    EXPECT_GT(probe::shareDiffering(probe::greyscale(a), probe::greyscale(b), 0.12f), 0.04)
        << pair.what << " at scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Additions, LooksDifferInGrey,
    ::testing::Values(
        LookPair{"undo against nothing to undo", Sprite::Undo, 0, Sprite::Undo, 1},
        LookPair{"redo against nothing to redo", Sprite::Redo, 0, Sprite::Redo, 1},
        LookPair{"undo against redo", Sprite::Undo, 0, Sprite::Redo, 0},
        LookPair{"sound on against off", Sprite::SoundToggle, 0, Sprite::SoundToggle, 1},
        LookPair{"hint against nothing to hint at", Sprite::Hint, 0, Sprite::Hint, 1},
        LookPair{"show me against nothing to show", Sprite::ShowMe, 0, Sprite::ShowMe, 1},
        LookPair{"the hint's peg against its hole", Sprite::HintMark, 0, Sprite::HintMark, 1},
        // The hint's landing mark is not the target mark, nor its peg mark the selection ring.
        LookPair{"the hint's hole against a target", Sprite::HintMark, 1, Sprite::Hole, 1},
        LookPair{"the hint's peg against a selected peg", Sprite::HintMark, 0, Sprite::Peg, 1},
        LookPair{"a leaving peg against a plain one", Sprite::PegLeaving, 2, Sprite::Peg, 0}));

// The light of the arrow in the left and the right third of the button's face.
std::pair<int, int> lightLeftAndRight(const Image& image, double scale) {
  const Size size = spriteSize(Sprite::Undo);
  int left = 0, right = 0;
  for (double y = 10; y < size.h - 14; y += 1.0 / scale) {
    for (double x = 20; x < size.w - 20; x += 1.0 / scale) {
      if (probe::grey(probe::at(image, x, y, scale)) < 0.85f) continue;
      (x < size.w / 2.0 ? left : right) += 1;
    }
  }
  return {left, right};
}

// An undo's arrow head is at its left, a redo's at its right: each the mirror of the other.
TEST(UndoRedo, PointTheirOwnWays) {
  for (const double scale : {1.0, 2.0}) {
    const auto [undoLeft, undoRight] =
        lightLeftAndRight(paintSprite(Sprite::Undo, 0, scale), scale);
    const auto [redoLeft, redoRight] =
        lightLeftAndRight(paintSprite(Sprite::Redo, 0, scale), scale);
    EXPECT_GT(undoLeft, undoRight) << "scale " << scale;
    EXPECT_GT(redoRight, redoLeft) << "scale " << scale;
    // With nothing to do, the arrow dims: far less of it is bright.
    const auto [offLeft, offRight] = lightLeftAndRight(paintSprite(Sprite::Undo, 1, scale), scale);
    EXPECT_LT(offLeft + offRight, (undoLeft + undoRight) / 4) << "scale " << scale;
  }
}

// A peg taken off the board fades step by step: less of it covers the board at each frame.
TEST(PegLeaving, FadesAtEveryStep) {
  double previous = 1e9;
  for (int frame = 0; frame < frameCount(Sprite::PegLeaving); ++frame) {
    const Image image = paintSprite(Sprite::PegLeaving, frame, 1.0);
    double cover = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) cover += image.rgba[i] / 255.0;
    EXPECT_LT(cover, previous) << "frame " << frame;
    EXPECT_GT(cover, 0) << "frame " << frame;
    previous = cover;
  }
}

// The cursor frames a cell and leaves its middle clear, so the hole or peg under it shows.
TEST(Cursor, FramesTheCellAndLeavesItsMiddleClear) {
  const Image image = paintSprite(Sprite::Cursor, 0, 2.0);
  EXPECT_EQ(probe::alphaAt(image, 36, 36, 2.0), 0.0f);
  EXPECT_GT(probe::alphaAt(image, 5, 5, 2.0), 0.5f);
  EXPECT_GT(probe::alphaAt(image, 67, 67, 2.0), 0.5f);
}

}  // namespace
}  // namespace pegleap::art
