// Each button first asks for its screen change, which waits until the press is handled, then
// clicks.
#include "screens/board_screen_buttons.hpp"

#include "platform/layout.hpp"
#include "screens/captions.hpp"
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

void RefreshRoomButton::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Restart", kRestartCaptionStyle, layout::kRestartCaptionShift);
}

void goChooseBoard::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Choose board", kBoardCaptionStyle);
}

void goMM::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Main menu", kBoardCaptionStyle);
}

}  // namespace pegleap
