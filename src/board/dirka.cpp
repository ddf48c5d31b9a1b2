// A hole answers a press with its sound, a release with a possible jump and its timer with the
// end check.
#include "board/dirka.hpp"

#include "board/board.hpp"

namespace pegleap {

void dirka::onPress() {
  board_.pressHole(*this);
}
void dirka::onRelease() {
  board_.releaseHole(*this);
}
void dirka::onTimer() {
  board_.endCheck(*this);
}

}  // namespace pegleap
