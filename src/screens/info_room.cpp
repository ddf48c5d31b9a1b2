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

constexpr std::array<InfoBlock, 9> kInfoText{{
    {true, "How to play"},
    {false,
     "A peg jumps over a neighbouring peg, along a row or a column, into the empty hole just "
     "beyond; the peg jumped over leaves the board. Tap a peg, then one of the holes that light "
     "up, or drag the peg there."},
    {true, "The goal"},
    {false,
     "Leave as few pegs as you can: one peg is a perfect game. A board's medal shows your best "
     "there: gold for one peg, silver for two, bronze for three."},
    {true, "Help on the board"},
    {false,
     "Undo and Redo take jumps back and make them again. The line under the board's name says "
     "what is still possible, and Hint marks a jump that keeps it."},
    {true, "Getting around"},
    {false,
     "The arrow at the top left, the back key, Backspace or Escape go back: a board asks first, "
     "the main menu asks whether to quit. The switch on the main menu turns the sound on and "
     "off."},
    {false,
     "Keys: the arrows move a cursor, Space or Enter presses, Ctrl+Z or U undoes, Ctrl+Y or R "
     "redoes, H hints."},
}};

constexpr TextStyle kHeadingStyle{30, true};
constexpr TextStyle kBodyStyle{23, false};
// A heading stands a little apart from what comes before it and close to what it heads.
constexpr int kBeforeHeading = 18;
constexpr int kAfterHeading = 6;
constexpr int kAfterParagraph = 8;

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
  picture.add(infoText());
}

}  // namespace pegleap
