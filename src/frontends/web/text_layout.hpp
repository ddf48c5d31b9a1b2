// Where each line of text goes: lines wrapped to a width and placed as the desktop places them,
// given only a way to measure a line. Plain C++, so it is tested without a browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture.hpp"

namespace pegleap::web {

// The width of a line set in a style, in logical pixels.
using Measure = std::function<double(std::string_view text, TextStyle style)>;

// DejaVu Sans (and its bold face) from its hhea table, in units of its 2048-unit em: the desktop
// sets each line in a box one line-skip high with the baseline one ascent below its top.
inline constexpr double kFontAscent = 1901.0 / 2048.0;
inline constexpr double kFontLineSkip = (1901.0 + 483.0) / 2048.0;

// One line's box: its height and where its baseline stands below the top, in logical pixels.
double lineSkip(TextStyle style);
double baselineBelowTop(TextStyle style);

// The text broken at spaces (and at newlines) into lines no wider than `width`, the greedy way:
// as many words on a line as fit. A word wider than the whole width stands on a line of its own.
std::vector<std::string> wrapLines(std::string_view text, TextStyle style, double width,
                                   const Measure& measure);

// One line ready to draw: its text, its style, and the point its baseline starts at (Left) or
// is centred on (Centre), in logical pixels.
struct PlacedLine {
  std::string text;
  TextStyle style;
  Align align = Align::Left;
  double x = 0;
  double baseline = 0;
};

// A single line centred on a point, as a TextItem asks.
PlacedLine placeCentred(const std::string& text, TextStyle style, Point centre);

// Text wrapped to a width: its lines from `top` down, aligned in [left, left + width).
std::vector<PlacedLine> placeWrapped(std::string_view text, TextStyle style, double left,
                                     double top, double width, Align align, const Measure& measure);
// The same with lines as even as they can be in as many lines (platform/balanced_wrap.hpp), as
// a dialog's text is set on every frontend.
std::vector<PlacedLine> placeBalanced(std::string_view text, TextStyle style, double left,
                                      double top, double width, Align align,
                                      const Measure& measure);
// How high the wrapped text is, in logical pixels.
double wrappedHeight(std::string_view text, TextStyle style, double width, const Measure& measure);

// A block's paragraphs wrapped to its area's width and stacked, the whole centred vertically in
// the area (from its top when it is higher than the area).
std::vector<PlacedLine> placeBlock(const TextBlock& block, const Measure& measure);

}  // namespace pegleap::web
