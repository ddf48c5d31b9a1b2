// The daily puzzle: from the date alone, a position on one of the boards from which one peg can
// still be reached, deeper as the week goes on, and proved so by the solver before it is shown.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "catalogue/catalogue.hpp"
#include "daily/calendar_day.hpp"
#include "solver/position.hpp"

namespace pegleap::solver {
class Solver;
}  // namespace pegleap::solver

namespace pegleap {

struct DailyPuzzle {
  CalendarDay day;
  const BoardDefinition* board = nullptr;  // the board whose holes and name it has
  solver::Position position;
  int depth = 0;  // the jumps of its shortest way to one peg: one less than its pegs

  // Seven rows of seven cells, row 0 first, as the catalogue draws a board.
  std::array<std::string, 7> rows() const;
};

// The jumps a day's puzzle lies from one peg: 6 on Monday rising to 16 on Sunday.
int dailyDepth(int weekday);

class DailyPuzzleMaker {
 public:
  DailyPuzzleMaker();
  ~DailyPuzzleMaker();
  DailyPuzzleMaker(const DailyPuzzleMaker&) = delete;
  DailyPuzzleMaker& operator=(const DailyPuzzleMaker&) = delete;

  // The same puzzle for the same day on every run and every build.
  DailyPuzzle make(CalendarDay day);

 private:
  std::unique_ptr<solver::Solver> solver_;
};

}  // namespace pegleap
