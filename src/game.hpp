// The game: its screens, its object kinds and the play state; both frontends start it here.
#pragma once

#include <memory>

#include "platform/runtime.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

class Board;
class BestResults;

class Game {
 public:
  explicit Game(Runtime& runtime);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Opens the main menu.
  void start();

  Board& board() { return *board_; }
  Runtime& runtime() { return runtime_; }

  static constexpr const char* kStoreFile = "game.ini";

 private:
  Runtime& runtime_;
  std::unique_ptr<BestResults> records_;
  std::unique_ptr<Board> board_;
};

}  // namespace pegleap
