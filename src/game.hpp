// The game: its screens, its object kinds and the play state; both frontends start it here.
#pragma once

#include <memory>

#include "platform/game_entry.hpp"
#include "platform/runtime.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

class Board;
class BestResults;

class Game : public GameInstance {
 public:
  explicit Game(Runtime& runtime);
  ~Game() override;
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
