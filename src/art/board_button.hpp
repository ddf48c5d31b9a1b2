// The board buttons' cards: where the miniature and the medal lie on them.
#pragma once

#include "art/art.hpp"

namespace pegleap::art {

// Sizes of holes and pegs on the full-size board (logical pixels; the lattice pitch is 72).
inline constexpr float kHoleRadius = 16.0f;
inline constexpr float kPegRadius = 23.0f;

namespace card {

inline constexpr float kSize = 172.0f;
// The miniature board: cell (c, r) at (kCentreX + kPitch (c - 3), kCentreY + kPitch (r - 3)),
// centred in the part of the card above its label strip.
inline constexpr float kPitch = 15.5f;
inline constexpr float kCentreX = 86.0f;
inline constexpr float kCentreY = 68.0f;
inline constexpr float cellX(int column) {
  return kCentreX + kPitch * static_cast<float>(column - 3);
}
inline constexpr float cellY(int row) {
  return kCentreY + kPitch * static_cast<float>(row - 3);
}
// The miniature's holes and pegs, a little larger than the full-size board's in proportion so
// that they read at the card's size.
inline constexpr float kHoleRadius = 16.0f * kPitch / 72.0f * 1.15f;
inline constexpr float kPegRadius = 23.0f * kPitch / 72.0f * 1.12f;
// The medal hangs in the top right corner, which neither hole set reaches.
inline constexpr float kMedalX = 150.0f;
inline constexpr float kMedalY = 25.0f;
inline constexpr float kMedalRadius = 17.0f;

}  // namespace card

// A card with the miniature of `board` (none when null) and the medal of `frame`.
Image paintBoardCard(const BoardSketch* board, int frame, double scale);

}  // namespace pegleap::art
