// A hole of the board.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

class Board;

class dirka : public Object {
 public:
  explicit dirka(Board& board) : Object(Sprite::Hole), board_(board) {}
  std::string_view kind() const override { return "dirka"; }

  void onPress() override;
  void onRelease() override;
  void onTimer() override;

  // The hole (dirka, from dyrka). Zanyato is "occupied", dir_select "hole selected".
  int Zanyato = 0;     // 1 when a live peg stands on the hole (fresh only during a peg press)
  int dir_select = 0;  // 1 when the selected peg can jump onto the hole

 private:
  Board& board_;
};

}  // namespace pegleap
