// Holes and pegs at any size, for the sprites, the miniatures and the emblems alike.
#pragma once

#include "art/raster.hpp"

namespace pegleap::art {

// The radius of a hole's opening and of a peg on the full-size board (logical pixels).
inline constexpr float kHoleRadius = 16.0f;
inline constexpr float kPegRadius = 23.0f;

// A dark hole sunk into the wood, `r` its opening's radius.
void paintHole(Raster& canvas, float cx, float cy, float r);

// The target mark around and in a hole of radius `r`: a ring of bright dashes and a bright dot,
// so a target reads by its shape as well as by its colour.
void paintTargetMark(Raster& canvas, float cx, float cy, float r);

enum class PegLook {
  Plain,     // an ivory peg resting in its hole
  Selected,  // lifted out of its hole, a solid gold ring round it
  Doomed,    // dull and darkened, crossed out: a jump would take it off the board
};

// A peg of radius `r` standing on (cx, cy). A selected peg's ring reaches about 1.35 r from the
// centre.
void paintPeg(Raster& canvas, float cx, float cy, float r, PegLook look);

// The hint's marks, in a look of their own: the peg to move gets four bold wedges at its
// corners, the hole it lands in a hollow diamond with a dot. Neither is a ring, a
// cross or a dash, so they read apart from the selection and target marks without colour.
void paintHintMark(Raster& canvas, float cx, float cy, bool landing);

// The keyboard's cursor: four corner brackets round a cell.
void paintCursor(Raster& canvas, float cx, float cy, float half);

// A peg taken off the board, at step 0 to 3 of fading: smaller and fainter at each step.
void paintLeavingPeg(Raster& canvas, float cx, float cy, float r, int step);

}  // namespace pegleap::art
