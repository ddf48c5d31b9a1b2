// The buttons of a board screen: restart, and after the game the ways to the page and the menu.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

class RefreshRoomButton : public Object {
 public:
  RefreshRoomButton() : Object(Sprite::Restart) {}
  std::string_view kind() const override { return "RefreshRoomButton"; }
  void onPress() override;
  void paint(Picture& picture) const override;
};

class goChooseBoard : public Object {
 public:
  goChooseBoard() : Object(Sprite::GoChooseBoard) {}
  std::string_view kind() const override { return "goChooseBoard"; }
  void onPress() override;
  void paint(Picture& picture) const override;
};

class goMM : public Object {
 public:
  goMM() : Object(Sprite::GoMainMenu) {}
  std::string_view kind() const override { return "goMM"; }
  void onPress() override;
  void paint(Picture& picture) const override;
};

}  // namespace pegleap
