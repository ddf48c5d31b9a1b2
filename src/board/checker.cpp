// A peg answers a press by becoming the selected peg.
#include "board/checker.hpp"

#include "board/board.hpp"

namespace pegleap {

void checker::onPress() {
  board_.pressPeg(*this);
}

}  // namespace pegleap
