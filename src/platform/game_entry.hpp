// What a frontend knows of the game: it is made on a runtime, which it then runs.
#pragma once

#include <memory>

#include "platform/runtime.hpp"

namespace pegleap {

class GameInstance {
 public:
  virtual ~GameInstance() = default;
};

// Registers the game's screens on the runtime and opens the first one. The game defines it; a
// frontend links the game in and calls it, and never sees anything of the game but the picture.
std::unique_ptr<GameInstance> makeGame(Runtime& runtime);

}  // namespace pegleap
