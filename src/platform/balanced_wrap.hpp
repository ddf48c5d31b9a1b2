// Breaking a text into lines given only a way to measure a line: greedily, and balanced, so that
// a text of several lines has lines as even as they can be. Portable, so that every frontend
// breaks a text the same way, and tested without fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pegleap {

// The width of one line of text, in any unit (a frontend's pixels).
using LineWidth = std::function<double(std::string_view line)>;

// The text broken at spaces (and at newlines) into lines no wider than `width`, the greedy way:
// as many words on a line as fit. A word wider than the whole width stands on a line of its own.
std::vector<std::string> greedyLines(std::string_view text, double width, const LineWidth& measure);

// The narrowest width at which the text breaks into as many lines as it does at `width`, so that
// its lines come out as even as they can. The text is broken as SDL_ttf breaks it: a line that
// another follows keeps room for the space after it. The width is kept as it is for a text of
// one line, for a word too wide for the width, and when the last line fits only without that
// space (the two ways to break would then disagree on the number of lines).
double balancedWidth(std::string_view text, double width, const LineWidth& measure);

// The text's lines at its balanced width; as greedyLines gives them when the width is kept.
std::vector<std::string> balancedLines(std::string_view text, double width,
                                       const LineWidth& measure);

}  // namespace pegleap
