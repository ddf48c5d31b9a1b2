// Board buttons: each card shows its own board's starting layout, a plain strip for the name,
// and a mark for a best of one, two or three pegs that reads without colour.
#include "art/board_button.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue_cards.hpp"
#include "image_probe.hpp"

namespace pegleap::art {
namespace {

using probe::Rgb;

// The card's own cream is what shows where the board has no hole.
constexpr Rgb kFelt{19, 74, 74};

// Visits the pixel pairs of two pictures within a logical disc, half a device pixel apart.
template <class Visit>
void forEachPairInDisc(const Image& a, const Image& b, double x, double y, double radius,
                       double scale, Visit visit) {
  for (double dy = -radius; dy <= radius; dy += 0.5 / scale) {
    for (double dx = -radius; dx <= radius; dx += 0.5 / scale) {
      if (dx * dx + dy * dy > radius * radius) continue;
      visit(probe::at(a, x + dx, y + dy, scale, kFelt), probe::at(b, x + dx, y + dy, scale, kFelt));
    }
  }
}

// The largest difference in any channel between two pictures within a logical disc.
float largestDifference(const Image& a, const Image& b, double x, double y, double radius,
                        double scale) {
  float largest = 0;
  forEachPairInDisc(a, b, x, y, radius, scale, [&](const Rgb& p, const Rgb& q) {
    largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
  });
  return largest;
}

// How far a disc of `image` departs from `blank` in ways that a shadow cannot explain. A shadow
// scales the three channels of a pixel alike; wood, a hole or a peg change their proportions
// or brighten. The result is the largest spread between the channels' factors, or brightening.
float tintBeyondShadow(const Image& image, const Image& blank, double x, double y, double radius,
                       double scale) {
  float worst = 0;
  forEachPairInDisc(image, blank, x, y, radius, scale, [&](const Rgb& p, const Rgb& q) {
    const float fr = (p.r + 1) / (q.r + 1), fg = (p.g + 1) / (q.g + 1), fb = (p.b + 1) / (q.b + 1);
    const float spread = std::max({fr, fg, fb}) - std::min({fr, fg, fb});
    const float brighter = std::max({fr, fg, fb}) - 1.0f;
    worst = std::max({worst, spread, brighter});
  });
  return worst;
}

TEST(BoardButtonSize, IsTheCardSizeTimesTheScaleForEveryBoardAndFrame) {
  const Size logical = spriteSize(Sprite::BoardButton);
  for (const double scale : {0.5, 1.0, 1.37, 2.0, 3.0}) {
    for (const BoardDefinition& board : {catalogue()[0], catalogue()[1], catalogue()[23]}) {
      for (int frame = 0; frame < 4; ++frame) {
        const Image image = paintBoardButton(board, frame, scale);
        EXPECT_EQ(image.width, std::lround(logical.w * scale));
        EXPECT_EQ(image.height, std::lround(logical.h * scale));
        ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
      }
    }
  }
}

class Miniature : public ::testing::TestWithParam<int> {};

// Every cell of the miniature shows what the board starts with: a light peg, a dark empty hole,
// or, off the board, the card untouched; between two holes runs the wood. The medals of frames
// 1 to 3 hide none of it.
TEST_P(Miniature, ShowsTheBoardsStartingLayoutInEveryFrame) {
  const BoardDefinition& board = catalogue()[GetParam()];
  SCOPED_TRACE(std::string(board.key));
  for (const double scale : {1.0, 2.0}) {
    const Image blank = paintBoardCard(nullptr, 0, scale);
    const Image plain = paintBoardButton(board, 0, scale);
    std::vector<Image> marked;
    for (int frame = 1; frame <= 3; ++frame)
      marked.push_back(paintBoardButton(board, frame, scale));
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 7; ++column) {
        const double x = card::cellX(column), y = card::cellY(row);
        const char cell = board.grid[row][column];
        const std::string where = "cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                  ") at scale " + std::to_string(scale);
        const Rgb colour = probe::at(plain, x, y, scale, kFelt);
        const float near = largestDifference(plain, blank, x, y, 0.25 * card::kPitch, scale);
        if (cell == '-') {
          // Off the board the card shows, perhaps in the board's soft shadow: no wood, nothing
          // dark, and none of the shading a peg or a hole would bring.
          EXPECT_LT(tintBeyondShadow(plain, blank, x, y, 0.25 * card::kPitch, scale), 0.03f)
              << where << ": no hole, the card shows";
          EXPECT_GT(probe::grey(colour), 0.6f) << where << ": no hole, the card shows";
        } else {
          EXPECT_GT(near, 40.0f) << where << ": a hole or peg is painted";
          if (cell == 'o') {
            EXPECT_GT(probe::grey(colour), 0.6f) << where << ": a peg";
          } else {
            EXPECT_LT(probe::grey(colour), 0.3f) << where << ": an empty hole";
          }
          if (column < 6 && board.grid[row][column + 1] != '-') {
            EXPECT_TRUE(probe::wooden(probe::at(plain, x + card::kPitch / 2, y, scale, kFelt)))
                << where << ": wood between it and its neighbour";
          }
          for (const Image& image : marked) {
            EXPECT_LT(largestDifference(image, plain, x, y, 0.45 * card::kPitch, scale), 3.0f)
                << where << ": the medal leaves the cell alone";
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllBoards, Miniature, ::testing::Range(0, 24),
                         [](const auto& info) { return std::string(catalogue()[info.param].key); });

// Frames 1, 2 and 3 differ from the unmarked card and from one another in lightness and shape,
// so that gold, silver and bronze are told apart without their colours.
TEST(BoardButtonMarks, DifferFromTheCardAndFromEachOtherInGrey) {
  const BoardDefinition& board = *findBoard("R_Arrow");
  for (const double scale : {1.0, 2.0}) {
    std::vector<std::vector<float>> greys;
    for (int frame = 0; frame < 4; ++frame) {
      greys.push_back(probe::greyscale(paintBoardButton(board, frame, scale), kFelt));
    }
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) {
        EXPECT_GT(probe::shareDiffering(greys[a], greys[b], 0.15f), 0.004)
            << "frames " << a << " and " << b << " at scale " << scale;
      }
    }
  }
}

// The bottom strip is left plain for the board's name, in every frame and on every board, and
// is dark enough for the ivory text.
TEST(BoardButtonLabel, IsAPlainDarkStripForTheName) {
  const double top = card::kSize - kBoardButtonLabelHeight;
  for (const double scale : {1.0, 2.0}) {
    for (const BoardDefinition& board : catalogue()) {
      for (int frame = 0; frame < 4; ++frame) {
        const Image image = paintBoardButton(board, frame, scale);
        const auto strip =
            probe::statsOf(image, 24, top + 4, card::kSize - 24, card::kSize - 12, scale, kFelt);
        EXPECT_LT(strip.greySpread, 0.02f) << board.key << " frame " << frame;
        EXPECT_GE(probe::contrast(strip.mean, probe::rgbOf(kTextColour)), 4.5) << board.key;
      }
    }
  }
}

// Two boards that start alike but for their empty holes still get cards of their own.
TEST(BoardButtonCards, DifferBetweenBoards) {
  const auto english = probe::greyscale(paintBoardButton(*findBoard("R32_33_english"), 0, 1.0));
  const auto corner =
      probe::greyscale(paintBoardButton(*findBoard("R32_33_english_corner"), 0, 1.0));
  EXPECT_GT(probe::shareDiffering(english, corner, 0.3f), 0.001);
}

// The cards share their painted base between boards of a set at one scale: whatever was painted
// before, at whatever scale, a card comes out the same.
TEST(BoardButtonCards, DoNotDependOnWhatWasPaintedBefore) {
  const BoardDefinition& france = *findBoard("R36_37_france");
  const BoardDefinition& english = *findBoard("R32_33_english");
  const Image first = paintBoardButton(france, 2, 1.0);
  paintBoardButton(english, 0, 1.0);
  paintBoardButton(france, 1, 2.0);
  const Image again = paintBoardButton(france, 2, 1.0);
  EXPECT_EQ(first.rgba, again.rgba);
  EXPECT_NE(paintBoardButton(english, 2, 1.0).rgba, first.rgba);
}

}  // namespace
}  // namespace pegleap::art
