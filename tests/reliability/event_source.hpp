// Where a stream of player input comes from: each call picks the next delivery for the game as it
// stands, from a seeded generator or from a fuzzer's bytes.
#pragma once

#include <deque>

#include "board_view.hpp"
#include "choices.hpp"
#include "delivery.hpp"
#include "game_under_test.hpp"

namespace pegleap::reliability {

class EventSource {
 public:
  EventSource(GameUnderTest& game, Choices& choices) : game_(game), choices_(choices) {}

  // The next delivery; a relaunch whenever the game has ended.
  Delivery next();
  // Whether the answer to a question about to be asked is yes.
  bool answer();

 private:
  void planBoard(const BoardView& board);
  void planMenu();
  void planJump(const BoardView& board);
  void planPointer(Point point);
  void planFrames(int count);
  void planButton(bool nearEdge);
  Point somePoint();
  Point latticePoint();

  GameUnderTest& game_;
  Choices& choices_;
  std::deque<Delivery> planned_;
};

}  // namespace pegleap::reliability
