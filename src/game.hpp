// The game: its screens, its object kinds and the play state; both frontends start it here.
#pragma once

#include <memory>

#include "platform/runtime.hpp"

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

  static constexpr const char* kFirstScreen = "Main_menu";
  static constexpr const char* kStoreFile = "game.ini";

 private:
  Runtime& runtime_;
  std::unique_ptr<BestResults> records_;
  std::unique_ptr<Board> board_;
};

// Screen names that are not board keys.
inline constexpr const char* kMainMenu = "Main_menu";
inline constexpr const char* kInfoRoom = "Info_room";
inline constexpr const char* kChooseBoard = "Choose_board";
inline constexpr const char* kChooseBoardNormal = "Choose_board_normal";

}  // namespace pegleap
