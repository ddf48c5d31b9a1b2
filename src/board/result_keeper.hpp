// Who keeps a finished game instead of the best results: a board that is no board of the
// catalogue (the daily puzzle) keeps nothing in game.ini.
#pragma once

#include <string>

namespace pegleap {

class ResultKeeper {
 public:
  virtual ~ResultKeeper() = default;
  // Once, at the end of a game, before its message; `lineShown` when Show me played the way
  // during the game. False when it could not be kept.
  virtual bool keep(int pegsLeft, bool lineShown) = 0;
  // What the board's counters say after the pegs left, in place of the best.
  virtual std::string note() const = 0;
};

}  // namespace pegleap
