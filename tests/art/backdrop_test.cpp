// Backdrops, the banner and the icon: sizes, the wooden board under exactly its holes, and calm,
// dark ground wherever the frontend writes text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/art.hpp"
#include "catalogue/catalogue.hpp"
#include "image_probe.hpp"
#include "platform/layout.hpp"

namespace pegleap::art {
namespace {

using probe::Rgb;

constexpr Backdrop kBackdrops[] = {Backdrop::Menu, Backdrop::Info, Backdrop::SelectionPage,
                                   Backdrop::Board33, Backdrop::Board37};

// Backdrops are the largest pictures: each is painted once for all the tests that read it.
const Image& backdrop(Backdrop which, double scale) {
  static std::map<std::pair<int, double>, Image> painted;
  const auto key = std::make_pair(static_cast<int>(which), scale);
  auto found = painted.find(key);
  if (found == painted.end()) found = painted.emplace(key, paintBackdrop(which, scale)).first;
  return found->second;
}

class BackdropScale : public ::testing::TestWithParam<double> {};

TEST_P(BackdropScale, CoversTheWholeCanvasOpaquely) {
  const double scale = GetParam();
  for (const Backdrop which : kBackdrops) {
    const Image& image = backdrop(which, scale);
    EXPECT_EQ(image.width, std::lround(kCanvasWidth * scale));
    EXPECT_EQ(image.height, std::lround(kCanvasHeight * scale));
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    // Nothing of the window's clear colour may show through anywhere.
    std::size_t seeThrough = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) seeThrough += image.rgba[i] != 255;
    EXPECT_EQ(seeThrough, 0u) << "backdrop " << static_cast<int>(which);
  }
}

TEST_P(BackdropScale, TheBannerIsItsLogicalSizeAndOpaque) {
  const double scale = GetParam();
  const Image banner = paintBanner(scale);
  EXPECT_EQ(banner.width, std::lround(layout::kBannerSize.w * scale));
  EXPECT_EQ(banner.height, std::lround(layout::kBannerSize.h * scale));
  EXPECT_EQ(probe::alphaAt(banner, layout::kBannerSize.w / 2.0, layout::kBannerSize.h / 2.0, scale),
            1.0f);
}

// The placeholder carries a line of ivory text in its middle, like every other text ground.
// Beyond the picture (a taller screen's top and bottom, a wider one's sides) the felt carries on
// as the backdrop has it at its edge: across the seam the mean colour of a strip of rows, or of
// columns, steps no more than the felt changes from one strip to the next inside the picture.
TEST(FeltBeyond, CarriesOnTheBackdropsFeltAcrossEachEdge) {
  const double scale = 2.0;
  const Image inside = paintBackdrop(Backdrop::Board33, scale);
  struct Seam {
    const char* edge;
    float x, y, w, h;       // the felt beyond, in the picture's logical pixels
    double bl, bt, br, bb;  // a strip of it along the seam
    double il, it, ir, ib;  // the strip of the backdrop on the other side
  };
  const float w = kCanvasWidth, h = kCanvasHeight;
  for (const Seam& seam : {
           Seam{"top", 0, -120, w, 120, 0, 112, w, 120, 0, 0, w, 8},
           Seam{"bottom", 0, h, w, 120, 0, 0, w, 8, 0, h - 8, w, h},
           Seam{"left", -150, 0, 150, h, 142, 0, 150, h, 0, 0, 8, h},
       }) {
    const Image beyond = paintFeltBeyond(seam.x, seam.y, seam.w, seam.h, scale);
    ASSERT_EQ(beyond.width, deviceLength(seam.w, scale)) << seam.edge;
    const auto there = probe::statsOf(beyond, seam.bl, seam.bt, seam.br, seam.bb, scale);
    const auto here = probe::statsOf(inside, seam.il, seam.it, seam.ir, seam.ib, scale);
    for (const auto& [a, b] : {std::pair{there.mean.r, here.mean.r},
                               {there.mean.g, here.mean.g},
                               {there.mean.b, here.mean.b}}) {
      EXPECT_NEAR(a, b, 3.0) << "a seam at the " << seam.edge << " edge";
    }
  }
}

// Between the pegs at its ends, where its tip is written.
TEST(Banner, IsACalmDarkGroundForItsText) {
  for (const double scale : {1.0, 2.0}) {
    const auto stats = probe::statsOf(paintBanner(scale), 44, 24, layout::kBannerSize.w - 44,
                                      layout::kBannerSize.h - 24, scale);
    EXPECT_GE(probe::contrast(stats.mean, probe::rgbOf(kTextColour)), 4.5) << scale;
    EXPECT_LT(stats.greySpread, 0.03f) << scale;
  }
}

// A backdrop painted in bands, as the frontend paints it on several threads, is the whole
// picture to the byte, wherever the bands part: on a tile's edge, off it, one row thin.
TEST_P(BackdropScale, BandsPaintExactlyTheRowsOfTheWhole) {
  const double scale = GetParam();
  const int height = deviceLength(kCanvasHeight, scale);
  const int cuts[][4] = {{0, height / 3, height / 3 + 1, 2 * height / 3 + 5},
                         {0, 8, 216, height - 9}};
  for (const Backdrop which : kBackdrops) {
    const Image& whole = backdrop(which, scale);
    for (const auto& cut : cuts) {
      std::vector<std::uint8_t> stitched;
      for (int i = 0; i < 4; ++i) {
        const Rows rows{cut[i], i + 1 < 4 ? cut[i + 1] : height};
        const Image band = paintBackdrop(which, scale, rows);
        ASSERT_EQ(band.width, whole.width);
        ASSERT_EQ(band.height, rows.end - rows.first);
        stitched.insert(stitched.end(), band.rgba.begin(), band.rgba.end());
      }
      // Not EXPECT_EQ on the vectors: a difference would print millions of bytes.
      EXPECT_TRUE(stitched == whole.rgba)
          << "backdrop " << static_cast<int>(which) << " cut at " << cut[1] << ", " << cut[2];
    }
  }
}

// Outside its band of ornaments a backdrop is the plain felt to the byte, and the band is no
// wider than it must be by more than the margin: a frontend draws the felt, then the band.
TEST_P(BackdropScale, OutsideItsOrnamentRowsEachBackdropIsThePlainFelt) {
  const double scale = GetParam();
  const Image felt = paintPlainFelt(scale);
  for (const Backdrop which : kBackdrops) {
    const Image& whole = backdrop(which, scale);
    ASSERT_EQ(felt.width, whole.width);
    ASSERT_EQ(felt.height, whole.height);
    const Rows rows = ornamentRows(which, scale);
    const std::size_t rowBytes = static_cast<std::size_t>(whole.width) * 4;
    int firstDiffering = whole.height, lastDiffering = -1, strayRows = 0;
    for (int y = 0; y < whole.height; ++y) {
      const auto from = static_cast<std::ptrdiff_t>(y * rowBytes);
      const bool same = std::equal(whole.rgba.begin() + from, whole.rgba.begin() + from + rowBytes,
                                   felt.rgba.begin() + from);
      if (same) continue;
      firstDiffering = std::min(firstDiffering, y);
      lastDiffering = y;
      strayRows += y < rows.first || y >= rows.end;
    }
    EXPECT_EQ(strayRows, 0) << "backdrop " << static_cast<int>(which);
    // The margin is 8 logical px on either side, and a pixel for rounding.
    const int margin = static_cast<int>(std::ceil(9 * scale));
    EXPECT_LE(firstDiffering - rows.first, margin) << "backdrop " << static_cast<int>(which);
    EXPECT_LE(rows.end - 1 - lastDiffering, margin) << "backdrop " << static_cast<int>(which);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, BackdropScale, ::testing::Values(0.5, 1.0, 1.37, 2.0, 3.0));

// The scale of a window of a phone's size, 1080 x 1920, which the game must draw exactly too.
INSTANTIATE_TEST_SUITE_P(Phone, BackdropScale, ::testing::Values(1080.0 / kCanvasWidth));

// The board screens: the wood lies under every hole of the board's set, and a lattice cell
// outside the set shows the felt, so each backdrop has the shape of its own hole set.
struct BoardCase {
  Backdrop backdrop;
  HoleSet set;
};

class BoardBackdrop : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardBackdrop, IsWoodenUnderExactlyTheHoleSet) {
  const BoardCase c = GetParam();
  const auto& grid = holeSetGrid(c.set);
  for (const double scale : {0.5, 1.0, 1.37, 2.0}) {
    const Image& image = backdrop(c.backdrop, scale);
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 7; ++column) {
        const Point p = layout::cellPoint(column, row);
        const Rgb colour = probe::at(image, p.x, p.y, scale);
        const bool hole = grid[row][column] != '-';
        EXPECT_EQ(probe::wooden(colour), hole)
            << "cell (" << column << ", " << row << ") at scale " << scale << ": " << colour.r
            << " " << colour.g << " " << colour.b;
        // Halfway to the right-hand neighbour: the wood runs on between two holes.
        if (hole && column < 6 && grid[row][column + 1] != '-') {
          EXPECT_TRUE(probe::wooden(probe::at(image, p.x + 36, p.y, scale)))
              << "between (" << column << ", " << row << ") and its neighbour";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, BoardBackdrop,
                         ::testing::Values(BoardCase{Backdrop::Board33, HoleSet::Holes33},
                                           BoardCase{Backdrop::Board37, HoleSet::Holes37}));

// The board leaves the banner's strip and the restart button's place on the felt.
TEST(BoardBackdropPlaces, LeaveTheBannerAndTheRestartButtonOnTheFelt) {
  for (const Backdrop which : {Backdrop::Board33, Backdrop::Board37}) {
    const Image& image = backdrop(which, 1.0);
    EXPECT_FALSE(probe::wooden(probe::at(image, layout::kCentreX, 150, 1.0)));
    EXPECT_FALSE(probe::wooden(
        probe::at(image, layout::kRestartButton.x, layout::kRestartButton.y - 42, 1.0)));
  }
}

// Where the frontend writes ivory text the ground is even and dark: the guidelines' ratio for
// body text, 4.5, against the area's mean colour.
struct TextCase {
  Backdrop backdrop;
  TextArea area;
  const char* name;
};

// The line of the page number and the medals, as tall as its 22 px text.
constexpr TextArea kPageInfoArea{100, layout::kPageInfoLine.y - 11, 492,
                                 layout::kPageInfoLine.y + 11};

class TextGround : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextGround, IsCalmAndDarkEnoughForTheIvoryText) {
  const TextCase c = GetParam();
  for (const double scale : {1.0, 2.0}) {
    const auto stats = probe::statsOf(backdrop(c.backdrop, scale), c.area.left, c.area.top,
                                      c.area.right, c.area.bottom, scale);
    EXPECT_GE(probe::contrast(stats.mean, probe::rgbOf(kTextColour)), 4.5)
        << c.name << " at scale " << scale;
    EXPECT_LT(stats.greySpread, 0.05f) << c.name << " at scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, TextGround,
    ::testing::Values(TextCase{Backdrop::Menu, kMenuTitleArea, "menu title"},
                      TextCase{Backdrop::SelectionPage, kPageTitleArea, "page title"},
                      // Under the title band, clear of its rules.
                      TextCase{Backdrop::SelectionPage, kPageInfoArea, "page number and medals"},
                      TextCase{Backdrop::Info, kInfoTextArea, "info text"}));

TEST(Icon, IsSquareAndSolidAtItsCentreAtEverySize) {
  for (const int size : {16, 32, 48, 64, 128, 256, 512}) {
    const Image icon = paintIcon(size);
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(probe::alphaAt(icon, size / 2.0, size / 2.0, 1.0), 1.0f) << size;
    // Its corners are rounded off, so that it sits well among other icons.
    EXPECT_LT(probe::alphaAt(icon, 0, 0, 1.0), 0.1f) << size;
  }
}

// A launcher cuts a maskable icon to a shape of its own, keeping at least the circle of 40 % of
// its size: the icon is opaque to every edge, and outside that circle there is only felt, the
// same as at the corners, so nothing of the board is cut off.
TEST(Icon, TheMaskableOneIsOpaqueToItsEdgesWithTheBoardInsideTheSafeCircle) {
  const int size = 192;
  const Image icon = paintMaskableIcon(size);
  ASSERT_EQ(icon.width, size);
  const probe::Rgb corner = probe::at(icon, 1, 1, 1.0);
  int boardOutside = 0;
  for (int y = 0; y < size; y += 2) {
    for (int x = 0; x < size; x += 2) {
      EXPECT_EQ(probe::alphaAt(icon, x, y, 1.0), 1.0f) << x << ", " << y;
      const double dx = x + 0.5 - size / 2.0;
      const double dy = y + 0.5 - size / 2.0;
      if (std::hypot(dx, dy) < 0.4 * size) continue;
      const probe::Rgb c = probe::at(icon, x, y, 1.0);
      // The felt is teal, darker in red than in green; wood and pegs are warm.
      if (c.r > c.g || std::abs(c.g - corner.g) > 60) ++boardOutside;
    }
  }
  EXPECT_EQ(boardOutside, 0) << "the board reaches outside the circle a launcher keeps";
}

}  // namespace
}  // namespace pegleap::art
