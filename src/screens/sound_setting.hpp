// The player's sound switch, kept in a small settings file of its own (never in game.ini), and
// the main menu's button that flips it.
#pragma once

#include "platform/facilities.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

class SoundSetting {
 public:
  static constexpr const char* kFile = "settings.ini";
  static constexpr const char* kSection = "settings";
  static constexpr const char* kKey = "sound";

  SoundSetting(IniStore& store, Sound& sound) : store_(store), sound_(sound) {}

  // Reads the switch (on when the file or the key is absent) and tells the sound facility.
  void load();
  bool on() const { return on_; }
  // Flips the switch, tells the sound facility and saves it at once.
  void toggle();

 private:
  IniStore& store_;
  Sound& sound_;
  bool on_ = true;
};

// Frame 0 while the sound is on, 1 while it is off; a press flips it, without a click.
class SoundButton : public Overlay {
 public:
  explicit SoundButton(SoundSetting& setting) : Overlay(Sprite::SoundToggle), setting_(setting) {}
  std::string_view kind() const override { return "SoundButton"; }
  void onPress() override;
  void paint(Picture& picture) const override;

 private:
  SoundSetting& setting_;
};

}  // namespace pegleap
