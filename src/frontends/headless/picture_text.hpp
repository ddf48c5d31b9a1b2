// The portable picture as plain text, one item a line: the headless frontend's way of drawing.
#pragma once

#include <string>

#include "platform/picture.hpp"

namespace pegleap {

// For example:
//   backdrop Menu
//   text "Pegleap" 104 bold at 296 250
//   sprite ButtonPlay 0 at 296 520
//   card RCrest "Cross" frame 1 at 296 820
//     --...--  (the card's seven rows, indented)
//   block 60 90 472 890 left
//     "How to play" 30 bold gap 0
//   banner 0 0 592 92 "Advertisement"
//   dialog "Do you want to quit?" buttons "Yes" "No" held -
std::string describePicture(const Picture& picture);

}  // namespace pegleap
