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

}  // namespace pegleap::art
