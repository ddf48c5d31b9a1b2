// The daily puzzle's streak: the days in a row on which the day's puzzle was solved, kept with
// the day of the last one in the settings file (never in game.ini).
#pragma once

#include "daily/calendar_day.hpp"
#include "platform/facilities.hpp"

namespace pegleap {

class DailyStreak {
 public:
  static constexpr const char* kFile = "settings.ini";
  static constexpr const char* kSection = "daily";
  static constexpr const char* kSolvedDay = "solved_day";  // days since 1970-01-01
  static constexpr const char* kStreak = "streak";

  struct Standing {
    int streak = 0;  // 0 once a day has been missed
    bool doneToday = false;
    friend bool operator==(const Standing&, const Standing&) = default;
  };

  explicit DailyStreak(IniStore& store) : store_(store) {}

  Standing on(CalendarDay today);
  // The day's puzzle was solved: the streak grows by one after yesterday's, starts at one after
  // a missed day, and stays as it is for a second solve the same day. Gives whether it was kept.
  bool solved(CalendarDay today);

 private:
  IniStore& store_;
};

}  // namespace pegleap
