// The puzzle is made when the screen is first entered on a day, not at the game's start: a
// player who never opens it pays nothing for it.
#include "board/daily_board.hpp"

#include <cstring>

namespace pegleap {

DailyBoard::DailyBoard(IniStore& store, std::function<CalendarDay()> today)
    : today_(std::move(today)), streak_(store) {}

DailyBoard::~DailyBoard() = default;

const BoardDefinition& DailyBoard::prepare() {
  const CalendarDay today = today_();
  if (!made_ || puzzle_.day != today) {
    if (!maker_) maker_ = std::make_unique<DailyPuzzleMaker>();
    puzzle_ = maker_->make(today);
    made_ = true;
    const std::array<std::string, 7> rows = puzzle_.rows();
    for (int row = 0; row < 7; ++row) {
      std::memcpy(rows_[row].data(), rows[row].data(), 7);
      rows_[row][7] = '\0';
    }
    name_ = "Daily puzzle " + today.text();
    definition_.key = kKey;
    definition_.name = name_;
    definition_.place = {};
    definition_.holeSet = puzzle_.board->holeSet;
    for (int row = 0; row < 7; ++row)
      definition_.grid[row] = std::string_view(rows_[row].data(), 7);
  }
  updateNote();
  return definition_;
}

void DailyBoard::updateNote() {
  const DailyStreak::Standing standing = streak_.on(today_());
  note_ = "Streak: " + std::to_string(standing.streak) +
          (standing.doneToday ? ", today's done" : ", today's to do");
}

bool DailyBoard::keep(int pegsLeft, bool lineShown) {
  // Only one peg solves the day's puzzle, and only the player's own way to it: a line that Show
  // me played is the puzzle's answer, given. A hint is fair. Any other end leaves it to do.
  const bool solved = pegsLeft == 1 && !lineShown;
  const bool kept = !solved || streak_.solved(today_());
  updateNote();
  return kept;
}

}  // namespace pegleap
