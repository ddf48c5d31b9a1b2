// The words on the game's buttons and the titles of its screens, and how big they are written.
#pragma once

#include <string>
#include <vector>

#include "platform/picture.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

inline constexpr TextStyle kMenuCaptionStyle{46, true};
inline constexpr TextStyle kBoardCaptionStyle{36, true};
inline constexpr TextStyle kRestartCaptionStyle{30, true};
inline constexpr TextStyle kBoardNameStyle{20, true};
inline constexpr TextStyle kMenuTitleStyle{104, true};
inline constexpr TextStyle kPageTitleStyle{42, true};

inline constexpr const char* kMenuTitle = "Pegleap";
inline constexpr const char* kPageTitle = "Choose a board";

// What the banner above a board says in turn, one each time a board is opened: the game's own
// tips, since no advertising network is reached.
inline const std::vector<std::string>& bannerTips() {
  static const std::vector<std::string> tips = {
      "Hint marks a jump that keeps the best finish",
      "Undo takes back as many jumps as you like",
      "One peg left is a perfect game, and gold",
      "Drag a peg onto a lit hole, or tap them in turn",
  };
  return tips;
}

// The questions the back key and Exit ask: on the main menu, and on a board.
inline constexpr const char* kQuitQuestion = "Do you want to quit?";
inline constexpr const char* kLeaveBoardQuestion = "Are you sure you want to quit?";

// An object's image with a caption over it, centred `shiftX` logical pixels right of the object.
inline void paintCaptioned(const Object& object, Picture& picture, const char* caption,
                           TextStyle style, int shiftX = 0) {
  object.Object::paint(picture);
  const Point centre = object.position();
  picture.add(TextItem{caption, style, {centre.x + shiftX, centre.y}});
}

}  // namespace pegleap
