// The main menu's buttons beyond its three: today's puzzle and the player's record. Overlays,
// so the menu's objects and what the rules see of it stay as they are.
#pragma once

#include <string_view>

#include "platform/runtime.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

// A button that opens a screen of its own, on a tap or its key on the keyboard.
class ScreenLinkButton : public Overlay {
 public:
  struct Link {
    std::string_view kind;  // the name the scenario runner finds it by
    const char* screen;
    Command command;  // its key's
    const char* caption;
  };
  static constexpr Link kDaily{"DailyButton", kDailyPuzzle, Command::DailyPuzzle, "Daily puzzle"};
  static constexpr Link kRecord{"RecordButton", kRecordRoom, Command::MyRecord, "My record"};

  explicit ScreenLinkButton(const Link& link) : Overlay(Sprite::Pill), link_(link) {}
  std::string_view kind() const override { return link_.kind; }
  void onPress() override;
  void onCommand(Command command) override {
    if (command == link_.command) onPress();
  }
  void paint(Picture& picture) const override;

 private:
  Link link_;
};

}  // namespace pegleap
