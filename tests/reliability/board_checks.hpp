// The rules of board play, checked on copies of a board taken before and after one delivery.
#pragma once

#include <optional>
#include <string>

#include "board_view.hpp"
#include "catalogue/catalogue.hpp"

namespace pegleap::reliability {

// Each check gives an empty string when the rule holds, else what is wrong.

// What holds between any two handlers on a board screen, during the game and after its end.
std::string checkBoardState(const BoardView& board, const BoardDefinition& definition);

// The board right after its set-up: every starting peg back, nothing selected, nothing running.
std::string checkFreshBoard(const BoardView& board, const BoardDefinition& definition,
                            Runtime& runtime);

// What one delivery may change on a board that stays on the screen.
std::string checkRelease(const BoardView& before, const BoardView& after, Point point);
std::string checkPress(const BoardView& before, const BoardView& after, Point point);
// Frames change nothing on the board but for the end of the game, which the caller checks.
std::string checkFrame(const BoardView& before, const BoardView& after, bool ended);
// Beyond the rules: an undo takes back one jump and a redo makes one again, clearing the
// selection, or nothing changes when there is nothing to do. A redo gives its landing point.
std::string checkUndoRedo(const BoardView& before, const BoardView& after, bool redo,
                          std::optional<Point>& landing);
// Selection, marks, frames and pegs are exactly as they were.
std::string checkUnchanged(const BoardView& before, const BoardView& after);

}  // namespace pegleap::reliability
