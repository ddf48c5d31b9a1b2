// The board buttons' cards: where the miniature and the medal lie on them.
#pragma once

#include "art/art.hpp"
#include "art/board_shape.hpp"
#include "art/pieces.hpp"
#include "platform/layout.hpp"

namespace pegleap::art {
namespace card {

// The card is square, the board button's sprite size.
inline constexpr float kSize = static_cast<float>(spriteSize(Sprite::BoardButton).w);
// The miniature board: its middle cell at (kCentreX, kCentreY), the others kPitch apart,
// centred in the part of the card above its label strip.
inline constexpr int kMiddleCell = layout::kLatticeCells / 2;
inline constexpr float kPitch = 15.5f;
inline constexpr float kCentreX = kSize / 2;
inline constexpr float kCentreY = 68.0f;
inline constexpr float cellX(int column) {
  return kCentreX + kPitch * static_cast<float>(column - kMiddleCell);
}
inline constexpr float cellY(int row) {
  return kCentreY + kPitch * static_cast<float>(row - kMiddleCell);
}
// The miniature's holes and pegs, a little larger than the full-size board's in proportion so
// that they read at the card's size.
inline constexpr float kHoleRadius = art::kHoleRadius * kPitch / kBoardPitch * 1.15f;
inline constexpr float kPegRadius = art::kPegRadius * kPitch / kBoardPitch * 1.12f;
// The medal hangs in the top right corner, which neither hole set reaches.
inline constexpr float kMedalX = 150.0f;
inline constexpr float kMedalY = 25.0f;
inline constexpr float kMedalRadius = 17.0f;

}  // namespace card

// A card with the miniature of `board` (none when null) and the medal of `frame`.
Image paintBoardCard(const BoardSketch* board, int frame, double scale);

}  // namespace pegleap::art
