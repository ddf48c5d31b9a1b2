// A peg of the board.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

class Board;

class checker : public Object {
 public:
  explicit checker(Board& board) : Object(Sprite::Peg), board_(board) {}
  std::string_view kind() const override { return "checker"; }

  void onCreate() override { previous = position(); }
  void onPress() override;
  // Not drawn here while the board's look carries it (dragged, or on its way into a hole).
  void paint(Picture& picture) const override;

  // The peg (a draughts piece: checker). Del is short for "delete".
  int select = 0;  // 1 for the selected peg
  int Del = 0;     // 1 when a jump of the selected peg would remove this peg
  int Active = 1;  // 0 once the peg has been jumped over
  Point previous;  // where the peg stood before the jump being made; its position otherwise

 private:
  Board& board_;
};

}  // namespace pegleap
