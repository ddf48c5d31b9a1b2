// One access per question, as every store of the game. A day stored after today (a clock set
// back) is no streak to go on from, and a count that is no count reads as none.
#include "daily/streak.hpp"

#include <climits>

namespace pegleap {
namespace {

// What a missing or damaged day reads as: far from any day a player plays on.
constexpr long kNoDay = LONG_MIN / 2;

int countOf(long stored) {
  return stored >= 1 && stored <= INT_MAX / 2 ? static_cast<int>(stored) : 0;
}

}  // namespace

DailyStreak::Standing DailyStreak::on(CalendarDay today) {
  store_.open(kFile, IniAccess::Read);
  const long day = store_.readNumber(kSection, kSolvedDay, kNoDay);
  const int streak = countOf(store_.readNumber(kSection, kStreak, 0));
  store_.close();
  const long number = today.number();
  if (day == number) return {streak, true};
  if (day == number - 1) return {streak, false};
  return {0, false};
}

bool DailyStreak::solved(CalendarDay today) {
  store_.open(kFile, IniAccess::Update);
  const long day = store_.readNumber(kSection, kSolvedDay, kNoDay);
  const int streak = countOf(store_.readNumber(kSection, kStreak, 0));
  const long number = today.number();
  if (day != number) {
    store_.writeNumber(kSection, kStreak, day == number - 1 ? streak + 1 : 1);
    store_.writeNumber(kSection, kSolvedDay, number);
  }
  return store_.close();
}

}  // namespace pegleap
