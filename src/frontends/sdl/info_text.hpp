// What the info screen says: how to play, in a few short paragraphs.
#pragma once

#include <array>

namespace pegleap::sdl {

// The info screen's wording as a constant table of blocks in reading order, each a heading or a
// paragraph.
struct InfoBlock {
  bool heading;
  const char* text;
};

// The size is written out: a tenth block without raising it doesn't compile, and a size too large
// leaves blocks at the end whose text is null. Neighbouring string pieces are joined as they
// stand, so each needs its space before the closing quote.
inline constexpr std::array<InfoBlock, 9> kInfoText{{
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

}  // namespace pegleap::sdl
