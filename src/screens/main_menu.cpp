// The main menu is the hub: every way back leads here, and entering it (re)starts the music.
#include "screens/main_menu.hpp"

#include "platform/layout.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

void setUpMainMenu(Runtime& runtime) {
  runtime.facilities().banner.hide(0);
  runtime.create<button_play>(layout::kPlayButton);
  runtime.create<button_info>(layout::kInfoButton);
  runtime.create<button_exit>(layout::kExitButton);
}

void button_play::onCreate() {
  // Sound 0 is the music itself, so a new entry to the menu never leaves two copies playing.
  Sound& sound = runtime().facilities().sound;
  sound.stop(static_cast<SoundId>(0));
  sound.loop(SoundId::Fon);
}

void button_play::onPress() {
  runtime().switchTo(kChooseBoard);
  runtime().facilities().sound.play(SoundId::Button);
}

void button_info::onPress() {
  runtime().switchTo(kInfoRoom);
  runtime().facilities().sound.play(SoundId::Button);
}

void button_exit::onPress() {
  if (runtime().facilities().dialogs.question("Do you want to quit?")) runtime().endGame();
  runtime().facilities().sound.play(SoundId::Button);
}

}  // namespace pegleap
