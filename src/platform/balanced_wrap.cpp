// Greedy breaking, and the search for the narrowest width that keeps the number of lines.
#include "platform/balanced_wrap.hpp"

#include <algorithm>

namespace pegleap {

namespace {

// The words of one paragraph line (between newlines), spaces dropped.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The text's paragraph lines, between newlines.
std::vector<std::string_view> paragraphsOf(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t newline = std::min(text.find('\n', at), text.size());
    paragraphs.push_back(text.substr(at, newline - at));
    at = newline + 1;
  }
  return paragraphs;
}

// A line's width with the space after it, which SDL_ttf keeps on a line it breaks after.
LineWidth withSpaceAfter(const LineWidth& measure) {
  return [&measure](std::string_view line) { return measure(std::string(line) + " "); };
}

}  // namespace

std::vector<std::string> greedyLines(std::string_view text, double width,
                                     const LineWidth& measure) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : paragraphsOf(text)) {
    std::string line;
    for (std::string_view word : wordsOf(paragraph)) {
      std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && measure(longer) > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = std::move(longer);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

double balancedWidth(std::string_view text, double width, const LineWidth& measure) {
  const LineWidth spaced = withSpaceAfter(measure);
  const std::size_t lines = greedyLines(text, width, spaced).size();
  if (lines <= 1 || greedyLines(text, width, measure).size() != lines) return width;
  // The narrowest width is that of the widest line, and every line is a run of a paragraph's
  // words: so it is one of the runs' widths, no narrower than the widest word.
  std::vector<double> runs;
  double widestWord = 0;
  for (std::string_view paragraph : paragraphsOf(text)) {
    const std::vector<std::string_view> words = wordsOf(paragraph);
    for (std::size_t first = 0; first < words.size(); ++first) {
      std::string run;
      for (std::size_t last = first; last < words.size(); ++last) {
        if (last > first) run += ' ';
        run += words[last];
        const double runWidth = spaced(run);
        if (last == first) widestWord = std::max(widestWord, runWidth);
        if (runWidth > width) break;
        runs.push_back(runWidth);
      }
    }
  }
  if (widestWord > width) return width;
  std::erase_if(runs, [&](double run) { return run < widestWord; });
  std::sort(runs.begin(), runs.end());
  runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
  // A wider width never breaks into more lines: the runs that give too many come first.
  const auto narrowest = std::partition_point(runs.begin(), runs.end(), [&](double run) {
    return greedyLines(text, run, spaced).size() > lines;
  });
  return narrowest == runs.end() ? width : *narrowest;
}

std::vector<std::string> balancedLines(std::string_view text, double width,
                                       const LineWidth& measure) {
  const double balanced = balancedWidth(text, width, measure);
  if (balanced == width) return greedyLines(text, width, measure);
  return greedyLines(text, balanced, withSpaceAfter(measure));
}

}  // namespace pegleap
