// Line breaking and placing of the web frontend's text, with a font whose every character is
// 10 pixels wide at any size, so each expected break can be worked out by hand.
#include "frontends/web/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pegleap::web {
namespace {

const Measure kTenPerCharacter = [](std::string_view text, TextStyle) {
  return 10.0 * static_cast<double>(text.size());
};

struct WrapCase {
  const char* text;
  double width;
  std::vector<std::string> lines;
};

class WrapLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLines, BreaksAtSpacesAsManyWordsAsFit) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrapLines(c.text, {24, false}, c.width, kTenPerCharacter), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapLines,
    ::testing::Values(
        WrapCase{"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},     // "aaa bbb" is exactly 70: it fits
        WrapCase{"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},  // a pixel less: it does not
        WrapCase{"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
        WrapCase{"aaaaaaaaaa b", 50, {"aaaaaaaaaa", "b"}},   // too wide alone: a line of its own
        WrapCase{"aaa\nbbb ccc", 1000, {"aaa", "bbb ccc"}},  // a newline always breaks
        WrapCase{"aaa   bbb", 1000, {"aaa bbb"}},            // runs of spaces are one gap
        WrapCase{"", 100, {""}}));

TEST(PlaceCentred, PutsTheLineBoxOfDejaVuAroundThePoint) {
  // At 24 px a DejaVu line is ceil(24 * 2384 / 2048) = 28 high, its baseline
  // ceil(24 * 1901 / 2048) = 23 below its top: 14 above the centre, then 23 down.
  const PlacedLine line = placeCentred("Play", {24, true}, {296, 520});
  EXPECT_EQ(line.align, Align::Centre);
  EXPECT_DOUBLE_EQ(line.x, 296);
  EXPECT_DOUBLE_EQ(line.baseline, 520 - 14 + 23);
  EXPECT_TRUE(line.style.bold);
}

TEST(PlaceWrapped, StacksLinesOneLineSkipApartAndAlignsThem) {
  const auto lines =
      placeWrapped("aaa bbb", {24, false}, 100, 200, 50, Align::Centre, kTenPerCharacter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "aaa");
  EXPECT_DOUBLE_EQ(lines[0].x, 125);  // the middle of [100, 150)
  EXPECT_DOUBLE_EQ(lines[0].baseline, 200 + 23);
  EXPECT_DOUBLE_EQ(lines[1].baseline, 200 + 28 + 23);
  EXPECT_DOUBLE_EQ(wrappedHeight("aaa bbb", {24, false}, 50, kTenPerCharacter), 56);
  const auto left = placeWrapped("aaa", {24, false}, 100, 200, 50, Align::Left, kTenPerCharacter);
  EXPECT_DOUBLE_EQ(left[0].x, 100);
}

// A dialog's text, balanced: greedily "aaa bbb ccc" / "d" at 110 ("aaa bbb ccc " is 120 wide,
// so a broken line keeps its space); balanced at 80 in as many lines, placed as placeWrapped
// places them. A paragraph wrapped the greedy way is left as it was.
TEST(PlaceBalanced, EvensTheLinesOfATextInAsManyLines) {
  EXPECT_EQ(wrapLines("aaa bbb ccc d", {24, false}, 110, kTenPerCharacter),
            (std::vector<std::string>{"aaa bbb ccc", "d"}));
  const auto lines =
      placeBalanced("aaa bbb ccc d", {24, false}, 100, 200, 110, Align::Centre, kTenPerCharacter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "aaa bbb");
  EXPECT_EQ(lines[1].text, "ccc d");
  EXPECT_DOUBLE_EQ(lines[0].x, 155);  // the middle of [100, 210)
  EXPECT_DOUBLE_EQ(lines[0].baseline, 200 + 23);
  EXPECT_DOUBLE_EQ(lines[1].baseline, 200 + 28 + 23);
}

TEST(PlaceBlock, CentresTheStackedParagraphsInTheArea) {
  // Two one-line paragraphs, 28 and 28 high with a gap of 10: 66 in an area 166 high, so the
  // block starts 50 below the area's top.
  TextBlock block{
      {60, 100, 400, 166}, Align::Left, {{"aaa", {24, false}, 0}, {"bbb", {24, true}, 10}}};
  const auto lines = placeBlock(block, kTenPerCharacter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].baseline, 150 + 23);
  EXPECT_DOUBLE_EQ(lines[1].baseline, 150 + 28 + 10 + 23);
  EXPECT_TRUE(lines[1].style.bold);
  EXPECT_DOUBLE_EQ(lines[1].x, 60);
}

TEST(PlaceBlock, StartsAtTheTopWhenTheTextIsHigherThanTheArea) {
  TextBlock block{{0, 100, 30, 20}, Align::Left, {{"aaa bbb ccc", {24, false}, 0}}};
  const auto lines = placeBlock(block, kTenPerCharacter);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0].baseline, 100 + 23);
}

}  // namespace
}  // namespace pegleap::web
