// Watches the game across every delivery and says which rule, if any, a delivery broke.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board_view.hpp"
#include "delivery.hpp"
#include "game_under_test.hpp"

namespace pegleap::reliability {

// What a stream went through, so that a test can tell it reached the interesting places.
struct Tally {
  long boardsEntered = 0;
  long jumps = 0;
  long gamesFinished = 0;
  long recordsWritten = 0;
  long questions = 0;
  long fileChecks = 0;
  long relaunches = 0;
  long endsWhileSelected = 0;  // games that ended with a peg selected
  long timersTogether = 0;     // frames in which several end-check timers ran out
  long undos = 0;              // jumps taken back by the undo button
  long redos = 0;              // jumps made again by the redo button
};

class InvariantChecker {
 public:
  // Takes the stored results as they are now as its picture of game.ini.
  explicit InvariantChecker(GameUnderTest& game);

  // Looks at the game just before the delivery; gives how many questions it will ask.
  int before(const Delivery& delivery);
  // Empty when every rule held across the delivery, else what broke.
  std::string after(const Delivery& delivery);

  // Whether an end-check timer runs out in the next frame, which a pointer event handed over
  // inside that frame would then meet in the same delivery.
  bool timerDueNextFrame() const;

  const Tally& tally() const { return tally_; }
  // The best result that game.ini should hold for the board, 10 for none.
  long best(const std::string& key) const;

 private:
  // An object under the pointer at a press, as it was before the press.
  struct Covered {
    std::string kind;
    std::string boardKey;
    bool overlay = false;
  };

  std::string expectedScreen(const Delivery& delivery, bool& expectEnd) const;
  std::string checkEffects(const Delivery& delivery, const std::vector<std::string>& entered);
  std::string checkPage();
  std::string checkMenuObjects();
  std::string checkBoard(const Delivery& delivery, bool entered);
  std::string checkTimers(const Delivery& delivery, const BoardView& after, bool& fired);
  std::string checkEnd(const BoardView& after, bool fired);
  std::string checkStoredFile();
  // Writes of best results; the sound switch writes a settings file of its own besides.
  std::size_t resultWrites() const;
  // Whether the press landed on the on-screen button of this kind (an overlay).
  bool pressedOverlay(std::string_view kind) const;

  GameUnderTest& game_;
  std::map<std::string, long> best_;
  Tally tally_;

  // Taken by before().
  std::string screen_;
  std::optional<BoardView> board_;
  std::vector<Covered> covered_;
  std::size_t messages_ = 0;
  std::size_t writes_ = 0;

  // When each hole's end-check timer should run out, by index in mas_dirka.
  std::vector<std::optional<long>> deadlines_;
};

}  // namespace pegleap::reliability
