// Balanced line breaking, with a font whose every character (the space too) is 10 wide, so each
// expected width and break can be worked out by hand. A line broken after keeps its space: at a
// width of 60, "a b c" fits only as a last line ("a b c " is 60 wide, "a b c d " 80).
#include "platform/balanced_wrap.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace pegleap {
namespace {

const LineWidth kTenPerCharacter = [](std::string_view line) {
  return 10.0 * static_cast<double>(line.size());
};

struct BalanceCase {
  const char* what;
  const char* text;
  double width;
  double balancedWidth;
  std::vector<std::string> lines;
};

class BalancedWrap : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalancedWrap, KeepsTheNumberOfLinesAtTheNarrowestWidth) {
  const BalanceCase& c = GetParam();
  EXPECT_DOUBLE_EQ(balancedWidth(c.text, c.width, kTenPerCharacter), c.balancedWidth) << c.what;
  const std::vector<std::string> lines = balancedLines(c.text, c.width, kTenPerCharacter);
  EXPECT_EQ(lines, c.lines) << c.what;
  EXPECT_EQ(lines.size(), greedyLines(c.text, c.width, kTenPerCharacter).size()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalancedWrap,
    ::testing::Values(
        BalanceCase{
            "one line stays as it is", "Do you want to quit?", 300, 300, {"Do you want to quit?"}},
        // Greedily "Are you sure you want to" / "quit?"; at 160 it would take three lines.
        BalanceCase{"two lines",
                    "Are you sure you want to quit?",
                    250,
                    170,
                    {"Are you sure you", "want to quit?"}},
        // Greedily 4 + 4 + 1 words; 3 + 3 + 3 at 60, and two words a line at 59 take five.
        BalanceCase{"three lines", "a b c d e f g h i", 80, 60, {"a b c", "d e f", "g h i"}},
        BalanceCase{"a word wider than the width", "aaaaaaaaaa b", 50, 50, {"aaaaaaaaaa", "b"}},
        BalanceCase{"empty text", "", 100, 100, {""}},
        // One line as it is, two with the space after "bbbb": the width is kept.
        BalanceCase{
            "a last line that fits only without its space", "aaaa bbbb", 90, 90, {"aaaa bbbb"}},
        // The newline breaks anyway: only the second paragraph line can be narrowed.
        BalanceCase{"a newline", "aa\nbb cc dd", 1000, 90, {"aa", "bb cc dd"}}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
      }
      return name;
    });

}  // namespace
}  // namespace pegleap
