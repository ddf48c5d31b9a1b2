// What a screen reader says of the picture: the words on the screen, and as the player plays,
// the words that changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/picture.hpp"

namespace pegleap {

// The picture's words in drawing order: its lines and paragraphs, and an open dialog's text
// and buttons.
std::vector<std::string> wordsOf(const Picture& picture);

// Told every picture that is shown, it gives what is new to say: everything on a new screen or
// in a new dialog, and otherwise the lines that were not there before (the pegs left, what is
// still possible), or nothing when no word changed.
class Announcer {
 public:
  std::optional<std::string> next(const Picture& picture);

 private:
  std::optional<Backdrop> backdrop_;
  std::optional<std::string> dialog_;
  std::vector<std::string> words_;
};

}  // namespace pegleap
