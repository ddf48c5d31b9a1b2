// The main menu's buttons beyond its three: today's puzzle and the player's record. Overlays,
// so the menu's objects and what the rules see of it stay as they are.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

// Each answers a tap, or its key (D, M) on the keyboard.
class DailyButton : public Overlay {
 public:
  DailyButton() : Overlay(Sprite::Pill) {}
  std::string_view kind() const override { return "DailyButton"; }
  void onPress() override;
  void onCommand(Command command) override {
    if (command == Command::DailyPuzzle) onPress();
  }
  void paint(Picture& picture) const override;
};

class RecordButton : public Overlay {
 public:
  RecordButton() : Overlay(Sprite::Pill) {}
  std::string_view kind() const override { return "RecordButton"; }
  void onPress() override;
  void onCommand(Command command) override {
    if (command == Command::MyRecord) onPress();
  }
  void paint(Picture& picture) const override;
};

}  // namespace pegleap
