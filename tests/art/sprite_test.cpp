// Sprites: their sizes at every scale, frames that differ without colour, and buttons that leave
// room for their captions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "image_probe.hpp"

namespace pegleap::art {
namespace {

using probe::Rgb;

constexpr double kScales[] = {0.5, 1.0, 1.37, 2.0, 3.0};

constexpr Sprite kAllSprites[] = {
    Sprite::Hole,       Sprite::Peg,        Sprite::Restart,     Sprite::GoChooseBoard,
    Sprite::GoMainMenu, Sprite::ButtonPlay, Sprite::ButtonInfo,  Sprite::ButtonExit,
    Sprite::ArrowLeft,  Sprite::ArrowRight, Sprite::BoardButton, Sprite::Undo,
    Sprite::Redo,       Sprite::Hint,       Sprite::Back,        Sprite::SoundToggle,
    Sprite::HintMark,   Sprite::Cursor,     Sprite::PegLeaving,  Sprite::ShowMe,
    Sprite::Pill,
};

TEST(SpriteFrames, EachImageHasTheFramesItsObjectsShow) {
  EXPECT_EQ(frameCount(Sprite::None), 0);
  EXPECT_EQ(frameCount(Sprite::Hole), 2);
  EXPECT_EQ(frameCount(Sprite::Peg), 3);
  EXPECT_EQ(frameCount(Sprite::BoardButton), 4);
  for (const Sprite s :
       {Sprite::Restart, Sprite::GoChooseBoard, Sprite::GoMainMenu, Sprite::ButtonPlay,
        Sprite::ButtonInfo, Sprite::ButtonExit, Sprite::ArrowLeft, Sprite::ArrowRight}) {
    EXPECT_EQ(frameCount(s), 1) << static_cast<int>(s);
  }
}

class SpriteSize : public ::testing::TestWithParam<double> {};

// The frontend draws each image centred on its object at the window's own resolution: an image
// one pixel off would blur or shift the whole screen's art.
TEST_P(SpriteSize, IsTheLogicalSizeTimesTheScaleRounded) {
  const double scale = GetParam();
  for (const Sprite sprite : kAllSprites) {
    const Size logical = spriteSize(sprite);
    for (int frame = 0; frame < frameCount(sprite); ++frame) {
      const Image image = paintSprite(sprite, frame, scale);
      const std::string what =
          "sprite " + std::to_string(static_cast<int>(sprite)) + " frame " + std::to_string(frame);
      EXPECT_EQ(image.width, std::lround(logical.w * scale)) << what;
      EXPECT_EQ(image.height, std::lround(logical.h * scale)) << what;
      ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4)
          << what;
    }
  }
  EXPECT_EQ(paintSprite(Sprite::None, 0, scale).rgba.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteSize, ::testing::ValuesIn(kScales));

// A player who cannot tell hues apart still sees which hole is a target and which peg is chosen
// or doomed: every two frames of a piece differ in lightness over a good part of the picture.
struct FramePair {
  Sprite sprite;
  int a, b;
};

class FramesDifferInGrey : public ::testing::TestWithParam<FramePair> {};

TEST_P(FramesDifferInGrey, OverAGoodShareOfThePicture) {
  const FramePair pair = GetParam();
  for (const double scale : {1.0, 2.0}) {
    const auto a = probe::greyscale(paintSprite(pair.sprite, pair.a, scale));
    const auto b = probe::greyscale(paintSprite(pair.sprite, pair.b, scale));
    EXPECT_GT(probe::shareDiffering(a, b, 0.12f), 0.04)
        << "frames " << pair.a << " and " << pair.b << " at scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, FramesDifferInGrey,
                         ::testing::Values(FramePair{Sprite::Hole, 0, 1},
                                           FramePair{Sprite::Peg, 0, 1},
                                           FramePair{Sprite::Peg, 0, 2},
                                           FramePair{Sprite::Peg, 1, 2}));

// Mean greyscale of a disc about the sprite's centre, composed over wood.
float centreGrey(Sprite sprite, int frame, double scale, double radius) {
  const Image image = paintSprite(sprite, frame, scale);
  double sum = 0;
  int count = 0;
  for (double dy = -radius; dy <= radius; dy += 1.0 / scale) {
    for (double dx = -radius; dx <= radius; dx += 1.0 / scale) {
      if (dx * dx + dy * dy > radius * radius) continue;
      sum += probe::grey(probe::at(image, 32 + dx, 32 + dy, scale));
      ++count;
    }
  }
  return static_cast<float>(sum / count);
}

// At the lattice point itself a peg reads as a light body and a hole, target or not, as a dark
// opening; the doomed peg is darker than the two others.
TEST(PieceCentres, TellHolesFromPegsAndTheDoomedPegFromTheOthers) {
  for (const double scale : kScales) {
    const float hole = centreGrey(Sprite::Hole, 0, scale, 10);
    const float target = centreGrey(Sprite::Hole, 1, scale, 10);
    const float plain = centreGrey(Sprite::Peg, 0, scale, 10);
    const float selected = centreGrey(Sprite::Peg, 1, scale, 10);
    const float doomed = centreGrey(Sprite::Peg, 2, scale, 10);
    SCOPED_TRACE("scale " + std::to_string(scale));
    EXPECT_LT(hole, 0.3f);
    EXPECT_LT(target, 0.6f);
    EXPECT_GT(target, hole + 0.08f) << "the target's mark shows in the hole";
    EXPECT_GT(plain, 0.75f);
    EXPECT_GT(selected, 0.75f);
    EXPECT_LT(doomed, plain - 0.15f);
    EXPECT_GT(std::min(plain, selected), std::max(hole, target) + 0.2f);
    EXPECT_GT(doomed, hole + 0.1f) << "the doomed peg is still a peg";
  }
}

// A doomed peg and a target hole often stand side by side: they differ in shape, not only in hue.
TEST(PieceShapes, TheDoomedPegAndTheTargetDifferInGrey) {
  for (const double scale : {1.0, 2.0}) {
    const auto doomed = probe::greyscale(paintSprite(Sprite::Peg, 2, scale));
    const auto target = probe::greyscale(paintSprite(Sprite::Hole, 1, scale));
    EXPECT_GT(probe::shareDiffering(doomed, target, 0.12f), 0.1) << "scale " << scale;
  }
}

// The selected peg's ring lies outside the plain peg's body: the selection reads by its shape.
TEST(PieceShapes, TheSelectedPegWearsARingThePlainOneLacks) {
  for (const double scale : {1.0, 2.0}) {
    const Image plain = paintSprite(Sprite::Peg, 0, scale);
    const Image selected = paintSprite(Sprite::Peg, 1, scale);
    int ringLight = 0;
    for (int i = 0; i < 16; ++i) {
      const double angle = i * 3.14159265 / 8;
      const double x = 32 + 28 * std::cos(angle), y = 32 + 28 * std::sin(angle);
      const float gap = probe::grey(probe::at(selected, x, y, scale)) -
                        probe::grey(probe::at(plain, x, y, scale));
      if (gap > 0.2f) ++ringLight;
    }
    EXPECT_GE(ringLight, 14) << "scale " << scale;
  }
}

// Captions are written by the frontend: the middle of each button is an even, dark enough face.
struct CaptionCase {
  Sprite sprite;
  int shift;  // where the caption's middle lies, logical pixels right of the centre
};

class ButtonFace : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ButtonFace, IsPlainAndCarriesTheIvoryCaption) {
  const CaptionCase c = GetParam();
  const Size size = spriteSize(c.sprite);
  for (const double scale : {1.0, 2.0}) {
    const Image image = paintSprite(c.sprite, 0, scale);
    const double cx = size.w / 2.0 + c.shift, cy = size.h / 2.0 - 3;
    const double halfWidth = c.sprite == Sprite::Restart ? 70 : 110;
    const auto stats =
        probe::statsOf(image, cx - halfWidth, cy - 18, cx + halfWidth, cy + 18, scale);
    EXPECT_LT(stats.greySpread, 0.06f) << "scale " << scale;
    // Captions are large and bold, so the guidelines' ratio for large text applies.
    EXPECT_GE(probe::contrast(stats.mean, probe::rgbOf(kTextColour)), 3.0) << "scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonFace,
                         ::testing::Values(CaptionCase{Sprite::ButtonPlay, 0},
                                           CaptionCase{Sprite::ButtonInfo, 0},
                                           CaptionCase{Sprite::ButtonExit, 0},
                                           CaptionCase{Sprite::GoChooseBoard, 0},
                                           CaptionCase{Sprite::GoMainMenu, 0},
                                           CaptionCase{Sprite::Restart, kRestartCaptionShift}));

// How many light pixels the column at logical x holds: the arrow's mark is ivory.
int lightInColumn(const Image& image, double x, double scale) {
  int light = 0;
  for (double y = 0; y < spriteSize(Sprite::ArrowLeft).h; y += 1.0 / scale) {
    if (probe::grey(probe::at(image, x, y, scale)) > 0.85f) ++light;
  }
  return light;
}

// Each arrow's head, the tall part of its mark, lies on the side it points to.
TEST(Arrows, PointTheirOwnWay) {
  const double cx = spriteSize(Sprite::ArrowLeft).w / 2.0;
  for (const double scale : {1.0, 2.0}) {
    const Image left = paintSprite(Sprite::ArrowLeft, 0, scale);
    const Image right = paintSprite(Sprite::ArrowRight, 0, scale);
    EXPECT_GT(lightInColumn(left, cx - 8, scale), lightInColumn(left, cx + 12, scale) * 3 / 2);
    EXPECT_GT(lightInColumn(right, cx + 8, scale), lightInColumn(right, cx - 12, scale) * 3 / 2);
    EXPECT_GT(lightInColumn(left, cx + 12, scale), 0) << "the left arrow has a shaft";
  }
}

// The restart button shows its sign in the inset at its left, clear of the caption.
TEST(RestartButton, CarriesItsIconAtTheLeft) {
  for (const double scale : {1.0, 2.0}) {
    const Image image = paintSprite(Sprite::Restart, 0, scale);
    const double cy = spriteSize(Sprite::Restart).h / 2.0 - 3;
    const auto icon = probe::statsOf(image, 22, cy - 18, 58, cy + 18, scale);
    EXPECT_GT(icon.greySpread, 0.15f) << "scale " << scale;
    int light = 0;
    for (double y = cy - 18; y < cy + 18; y += 1.0 / scale) {
      for (double x = 22; x < 58; x += 1.0 / scale) {
        if (probe::grey(probe::at(image, x, y, scale)) > 0.85f) ++light;
      }
    }
    EXPECT_GT(light, 60 * scale * scale) << "scale " << scale;
  }
}

}  // namespace
}  // namespace pegleap::art
