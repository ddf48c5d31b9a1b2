// The daily puzzle's board screen: today's puzzle as a board definition, and its end kept as a
// day solved towards the streak (never in game.ini).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "board/result_keeper.hpp"
#include "catalogue/catalogue.hpp"
#include "daily/calendar_day.hpp"
#include "daily/daily_puzzle.hpp"
#include "daily/streak.hpp"

namespace pegleap {

class DailyBoard : public ResultKeeper {
 public:
  static constexpr const char* kKey = "Daily_puzzle";

  DailyBoard(IniStore& store, std::function<CalendarDay()> today);
  ~DailyBoard() override;

  // Makes today's puzzle (once a day) and gives its board; valid until the next call.
  const BoardDefinition& prepare();
  const DailyPuzzle& puzzle() const { return puzzle_; }
  DailyStreak::Standing standing() { return streak_.on(today_()); }
  CalendarDay today() const { return today_(); }

  bool keep(int pegsLeft, bool lineShown) override;
  std::string note() const override { return note_; }

 private:
  void updateNote();

  std::function<CalendarDay()> today_;
  DailyStreak streak_;
  std::unique_ptr<DailyPuzzleMaker> maker_;
  DailyPuzzle puzzle_;
  bool made_ = false;
  std::array<std::array<char, 8>, 7> rows_{};
  std::string name_;
  BoardDefinition definition_{};
  std::string note_;
};

}  // namespace pegleap
