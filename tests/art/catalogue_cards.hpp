// The art's board cards painted straight from the catalogue's boards, for the art's tests.
#pragma once

#include "art/art.hpp"
#include "catalogue/catalogue.hpp"

namespace pegleap::art {

inline Image paintBoardButton(const BoardDefinition& board, int frame, double scale) {
  return paintBoardButton(sketchOf(board), frame, scale);
}

}  // namespace pegleap::art
