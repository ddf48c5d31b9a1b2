// The main menu is the hub: every way back leads here, and entering it (re)starts the music.
#include "screens/main_menu.hpp"

#include "platform/layout.hpp"
#include "screens/captions.hpp"
#include "screens/info_room.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

void setUpMainMenu(Runtime& runtime) {
  runtime.facilities().banner.hide(0);
  runtime.create<button_play>(layout::kPlayButton);
  runtime.create<button_info>(layout::kInfoButton);
  runtime.create<button_exit>(layout::kExitButton);
}

void paintMainMenu(Picture& picture) {
  picture.backdrop = Backdrop::Menu;
  picture.add(TextItem{kMenuTitle, kMenuTitleStyle, layout::kMenuTitleArea.centre()});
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
  // The click comes once the question is answered, whatever the answer.
  runtime().ask(kQuitQuestion, [this](bool yes) {
    if (yes) runtime().endGame();
    runtime().facilities().sound.play(SoundId::Button);
  });
}

void button_play::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Play", kMenuCaptionStyle);
}

void button_info::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Info", kMenuCaptionStyle);
}

void button_exit::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Exit", kMenuCaptionStyle);
}

}  // namespace pegleap
