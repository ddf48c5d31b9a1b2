// What the info screen says, and how its paragraphs are spaced.
#include "screens/info_room.hpp"

#include <array>

#include "platform/layout.hpp"

namespace pegleap {

namespace {

// One paragraph of the screen; `heading` picks both its text style and the gap above it.
struct InfoBlock {
  bool heading;
  const char* text;
};

// The size must match the entries: one too many fails to compile, one too few leaves a block with
// null text. The wording on medals and the back key restates BoardButton::onCreate and
// controler::onBackKey, so change them together.
constexpr std::array<InfoBlock, 9> kInfoText{{
    {true, "How to play"},
    {false,
     "A peg jumps over a neighbouring peg, along a row or a column, into the empty hole just "
     "beyond it. The peg it jumps over is taken off the board."},
    {false,
     "Tap a peg to pick it up: the holes it can jump to light up, and so do the pegs those jumps "
     "would take. Then tap one of the lit holes, or simply drag the peg onto it."},
    {true, "The goal"},
    {false,
     "Leave as few pegs as you can. When no jump is left the game counts the pegs; one single "
     "peg is a perfect game."},
    {true, "Medals"},
    {false,
     "A medal on a board's button shows your best there: gold for one peg left, silver for two, "
     "bronze for three."},
    {true, "Getting around"},
    {false,
     "The back key (Backspace or Escape) takes you back to the main menu; on a board it asks "
     "first, and on the main menu it asks whether to quit. Restart begins the board afresh."},
}};

constexpr TextStyle kHeadingStyle{30, true};
constexpr TextStyle kBodyStyle{23, false};
// A heading stands a little apart from what comes before it and close to what it heads.
constexpr int kBeforeHeading = 24;
constexpr int kAfterHeading = 6;
constexpr int kAfterParagraph = 10;

}  // namespace

// The main menu also lists this block as upcoming text, so both uses share one source.
TextBlock infoText() {
  TextBlock block{layout::kInfoTextArea.rect(), Align::Left, {}};
  bool afterHeading = false;
  for (const InfoBlock& info : kInfoText) {
    // The previous block picks the base and a heading adds to it: a heading after a paragraph gets
    // 10 + 24 = 34, a paragraph after a heading 6, a paragraph after a paragraph 10.
    const int gap =
        (afterHeading ? kAfterHeading : kAfterParagraph) + (info.heading ? kBeforeHeading : 0);
    block.paragraphs.push_back({info.text, info.heading ? kHeadingStyle : kBodyStyle, gap});
    afterHeading = info.heading;
  }
  return block;
}

void paintInfoRoom(Picture& picture) {
  picture.backdrop = Backdrop::Info;
  // The back key leads from here only to the main menu.
  picture.upcoming = {Backdrop::Menu};
  picture.add(infoText());
}

}  // namespace pegleap
