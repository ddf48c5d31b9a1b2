// A peg answers a press by becoming the selected peg.
#include "board/checker.hpp"

#include "board/board.hpp"
#include "board/board_look.hpp"

namespace pegleap {

void checker::onPress() {
  board_.pressPeg(*this);
}

}  // namespace pegleap

namespace pegleap {

void checker::paint(Picture& picture) const {
  if (runtime().paintingOverlays() && board_.look() != nullptr && board_.look()->carries(id())) {
    return;
  }
  Object::paint(picture);
}

}  // namespace pegleap
