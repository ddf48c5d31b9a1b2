// Line breaking and placing for the web frontend's text, after the desktop's SDL_ttf layout.
#include "frontends/web/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace pegleap::web {

// Turns text into lines that are ready to draw, each with an x and a baseline in logical pixels.
// wrapLines does the breaking, placeWrapped gives its lines their positions, and placeBlock stacks
// whole paragraphs. No state is kept between calls, and widths come only from the caller's
// Measure. Heights and positions both rest on wrapLines and on this line skip, so a block's
// computed height agrees with the lines placed in it. Skip and ascent are rounded up to whole
// pixels.
double lineSkip(TextStyle style) {
  return std::ceil(style.size * kFontLineSkip);
}

double baselineBelowTop(TextStyle style) {
  return std::ceil(style.size * kFontAscent);
}

namespace {

// The words of one paragraph line (between newlines), spaces dropped.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // Without a further space, find returns npos, and the min turns that into the end of the line.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

std::vector<std::string> wrapLines(std::string_view text, TextStyle style, double width,
                                   const Measure& measure) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // The test is <= so that text ending in a newline still gives its last, empty line: "a\n" gives
  // two lines and empty text gives one. After the last line, at is size + 1 and the loop ends.
  while (at <= text.size()) {
    const std::size_t newline = std::min(text.find('\n', at), text.size());
    std::string line;
    for (std::string_view word : wordsOf(text.substr(at, newline - at))) {
      std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      // Only a line that already has a word is closed here; otherwise a word wider than the width
      // would leave an empty line before it.
      if (!line.empty() && measure(longer, style) > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = std::move(longer);
      }
    }
    lines.push_back(std::move(line));
    at = newline + 1;
  }
  return lines;
}

PlacedLine placeCentred(const std::string& text, TextStyle style, Point centre) {
  // The line's box is centred, not its letters: at size 32 the skip is 38 and the ascent 30, so
  // the baseline falls 11 below the centre.
  const double top = centre.y - lineSkip(style) / 2.0;
  return {text, style, Align::Centre, static_cast<double>(centre.x), top + baselineBelowTop(style)};
}

std::vector<PlacedLine> placeWrapped(std::string_view text, TextStyle style, double left,
                                     double top, double width, Align align,
                                     const Measure& measure) {
  std::vector<PlacedLine> placed;
  const double x = align == Align::Centre ? left + width / 2.0 : left;
  double y = top;
  for (std::string& line : wrapLines(text, style, width, measure)) {
    placed.push_back({std::move(line), style, align, x, y + baselineBelowTop(style)});
    y += lineSkip(style);
  }
  return placed;
}

double wrappedHeight(std::string_view text, TextStyle style, double width, const Measure& measure) {
  return static_cast<double>(wrapLines(text, style, width, measure).size()) * lineSkip(style);
}

std::vector<PlacedLine> placeBlock(const TextBlock& block, const Measure& measure) {
  const double width = block.area.w;
  double height = 0;
  for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
    const Paragraph& paragraph = block.paragraphs[i];
    // The first paragraph's gap is ignored. The placing loop below must skip it too, or the block
    // would sit off centre.
    if (i > 0) height += paragraph.gapBefore;
    height += wrappedHeight(paragraph.text, paragraph.style, width, measure);
  }
  // With an area 200 high and text 75 high, the floor makes the offset 62, not 62.5.
  double top = block.area.y + std::max(0.0, std::floor((block.area.h - height) / 2.0));
  std::vector<PlacedLine> placed;
  for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
    const Paragraph& paragraph = block.paragraphs[i];
    if (i > 0) top += paragraph.gapBefore;
    for (PlacedLine& line : placeWrapped(paragraph.text, paragraph.style, block.area.x, top, width,
                                         block.align, measure)) {
      placed.push_back(std::move(line));
    }
    top += wrappedHeight(paragraph.text, paragraph.style, width, measure);
  }
  return placed;
}

}  // namespace pegleap::web
