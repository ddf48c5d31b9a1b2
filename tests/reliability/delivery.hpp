// One piece of player input handed to the runtime: a press, a release, the back key, a frame.
#pragma once

#include <string>
#include <vector>

#include "game_under_test.hpp"

namespace pegleap::reliability {

struct Delivery {
  enum class Type {
    Press,
    Release,
    Back,
    Frame,
    Open,      // switches screens directly, as a test tool does, to reach every board quickly
    Relaunch,  // the player quits and starts the game again on the same storage
  };
  Type type = Type::Frame;
  Point point;
  std::string screen;         // for Open
  std::vector<bool> answers;  // the answers queued for the questions it is expected to ask
  // A press, release or back key handed over as the input of a whole frame, the way the real
  // frontend does, instead of on its own between frames.
  bool inFrame = false;

  std::string describe() const;
};

// Hands the delivery to the game. A question asked with no answer queued escapes as
// UnansweredQuestion.
void deliver(GameUnderTest& game, const Delivery& delivery);

}  // namespace pegleap::reliability
