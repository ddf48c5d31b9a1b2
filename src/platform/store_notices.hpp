// What the player is told when the store could not keep a result, or had to start afresh: the
// board says it after a game, and the browser, whose saves end after the game has gone on, when
// its transaction ends.
#pragma once

#include <string>

namespace pegleap {

inline constexpr const char* kNotSavedMessage =
    "Your result could not be saved, so this board keeps its old best.";

// `name` is what the damaged results are kept as, beside the new file.
inline std::string setAsideMessage(const std::string& name) {
  return "Your results file was damaged. It is kept as " + name +
         ", and your results are kept in a new one from now on.";
}

}  // namespace pegleap
