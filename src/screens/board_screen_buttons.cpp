// Each button first asks for its screen change, which waits until the press is handled, then
// clicks.
#include "screens/board_screen_buttons.hpp"

#include "screens/screen_names.hpp"

namespace pegleap {

void RefreshRoomButton::onPress() {
  runtime().restart();
  runtime().facilities().sound.play(SoundId::Button);
}

void goChooseBoard::onPress() {
  runtime().switchTo(kChooseBoard);
  runtime().facilities().sound.play(SoundId::Button);
}

void goMM::onPress() {
  runtime().switchTo(kMainMenu);
  runtime().facilities().sound.play(SoundId::Button);
}

}  // namespace pegleap
