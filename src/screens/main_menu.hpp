// The main menu: Play, Info and Exit, and the background music.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

void setUpMainMenu(Runtime& runtime);
// The menu's backdrop and its title.
void paintMainMenu(Picture& picture);

class button_play : public Object {
 public:
  button_play() : Object(Sprite::ButtonPlay) {}
  std::string_view kind() const override { return "button_play"; }
  void onCreate() override;
  void onPress() override;
  void paint(Picture& picture) const override;
};

class button_info : public Object {
 public:
  button_info() : Object(Sprite::ButtonInfo) {}
  std::string_view kind() const override { return "button_info"; }
  void onPress() override;
  void paint(Picture& picture) const override;
};

class button_exit : public Object {
 public:
  button_exit() : Object(Sprite::ButtonExit) {}
  std::string_view kind() const override { return "button_exit"; }
  void onPress() override;
  void paint(Picture& picture) const override;
};

}  // namespace pegleap
