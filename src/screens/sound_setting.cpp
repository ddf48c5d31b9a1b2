// The sound switch: one number in settings.ini, read once at the game's start and written at
// each flip. Any value but 0 reads as on, so a damaged file never silences the game.
#include "screens/sound_setting.hpp"

namespace pegleap {

void SoundSetting::load() {
  store_.open(kFile, IniAccess::Read);
  on_ = store_.readNumber(kSection, kKey, 1) != 0;
  store_.close();
  sound_.setMuted(!on_);
}

void SoundSetting::toggle() {
  on_ = !on_;
  sound_.setMuted(!on_);
  store_.open(kFile, IniAccess::Update);
  store_.writeNumber(kSection, kKey, on_ ? 1 : 0);
  store_.close();
}

void SoundButton::onPress() {
  setting_.toggle();
  runtime().markChanged();
}

void SoundButton::paint(Picture& picture) const {
  picture.add(SpriteItem{sprite(), setting_.on() ? 0 : 1, position()});
}

}  // namespace pegleap
