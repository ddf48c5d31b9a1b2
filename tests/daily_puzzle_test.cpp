// The daily puzzle: calendar arithmetic, and puzzles that are one day's alone, as deep as the
// weekday asks, and clear to one peg by a search that shares nothing with the solver.
#include "daily/daily_puzzle.hpp"

#include <gtest/gtest.h>

#include <set>

#include "board/plain_search.hpp"
#include "daily/calendar_day.hpp"

namespace pegleap {
namespace {

struct KnownDay {
  const char* text;
  long number;
  int weekday;  // 0 Monday
};

TEST(CalendarDay, NumbersAndWeekdaysOfKnownDays) {
  const KnownDay days[] = {
      {"1970-01-01", 0, 3},     {"1969-12-31", -1, 2},     {"2000-02-29", 11016, 1},
      {"2000-03-01", 11017, 2}, {"1900-03-01", -25508, 3}, {"2024-12-31", 20088, 1},
      {"2027-01-04", 20822, 0}, {"2027-01-10", 20828, 6},
  };
  for (const KnownDay& known : days) {
    const std::optional<CalendarDay> day = CalendarDay::parse(known.text);
    ASSERT_TRUE(day) << known.text;
    EXPECT_EQ(day->number(), known.number) << known.text;
    EXPECT_EQ(day->weekday(), known.weekday) << known.text;
    EXPECT_EQ(day->text(), known.text);
    EXPECT_EQ(CalendarDay::fromNumber(known.number), *day) << known.text;
  }
}

TEST(CalendarDay, EveryDayFollowsTheOneBefore) {
  CalendarDay day{1999, 12, 25};
  for (long number = day.number(); number < day.number() + 3000; ++number) {
    const CalendarDay next = CalendarDay::fromNumber(number).next();
    EXPECT_EQ(next.number(), number + 1);
    EXPECT_EQ(CalendarDay::parse(next.text()), next);
  }
}

TEST(CalendarDay, RefusesWhatIsNoDay) {
  for (const char* text : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-04",
                           "27-01-04", "2027/01/04", "abcd-ef-gh", "", "2027-01-04x"}) {
    EXPECT_FALSE(CalendarDay::parse(text)) << text;
  }
  EXPECT_TRUE(CalendarDay::parse("2028-02-29"));
}

BoardPosition boardPositionOf(const DailyPuzzle& puzzle) {
  return BoardPosition{puzzle.position.holes, puzzle.position.pegs};
}

TEST(DailyPuzzle, TwoWeeksOfPuzzlesEachClearToOnePegAtTheWeekdaysDepth) {
  DailyPuzzleMaker maker;
  std::set<std::uint64_t> seen;
  for (CalendarDay day{2027, 1, 4}; day.number() < CalendarDay{2027, 1, 18}.number();
       day = day.next()) {
    const DailyPuzzle puzzle = maker.make(day);
    ASSERT_NE(puzzle.board, nullptr);
    EXPECT_EQ(puzzle.day, day);
    EXPECT_EQ(puzzle.depth, dailyDepth(day.weekday())) << day.text();
    EXPECT_EQ(puzzle.position.pegCount(), puzzle.depth + 1) << day.text();
    EXPECT_EQ(puzzle.position.pegs & ~puzzle.position.holes, 0u) << day.text();
    const std::optional<Advice> plain = plainSearch(boardPositionOf(puzzle));
    ASSERT_TRUE(plain) << day.text();
    EXPECT_EQ(plain->fewestPegs, 1) << day.text();
    seen.insert(puzzle.position.pegs);
  }
  EXPECT_EQ(seen.size(), 14u) << "a day repeated another's puzzle";
}

TEST(DailyPuzzle, TheDepthGrowsThroughTheWeek) {
  for (int weekday = 1; weekday < 7; ++weekday) {
    EXPECT_GT(dailyDepth(weekday), dailyDepth(weekday - 1));
  }
  EXPECT_EQ(dailyDepth(0), 6);
  EXPECT_EQ(dailyDepth(6), 16);
}

TEST(DailyPuzzle, TheSameDayGivesTheSamePuzzleToEveryMaker) {
  DailyPuzzleMaker first;
  DailyPuzzleMaker second;
  // The second maker has proved other days first: what its memo holds changes nothing.
  second.make({2031, 7, 1});
  for (const CalendarDay day : {CalendarDay{2027, 3, 14}, CalendarDay{2030, 12, 31}}) {
    const DailyPuzzle a = first.make(day);
    const DailyPuzzle b = second.make(day);
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.position, b.position);
  }
}

// Every player on every build must be given the same puzzle on the same day: this one is
// pinned, so that a change to how puzzles are drawn is a decision, never an accident.
TEST(DailyPuzzle, AFixedDaysPuzzleIsPinned) {
  DailyPuzzleMaker maker;
  const DailyPuzzle puzzle = maker.make({2027, 1, 10});
  const std::array<std::string, 7> rows = puzzle.rows();
  std::string drawn;
  for (const std::string& row : rows) drawn += row + "\n";
  EXPECT_EQ(std::string(puzzle.board->key) + "\n" + drawn,
            "RCrest\n"
            "--.o.--\n"
            "-.oo.o-\n"
            "....oo.\n"
            "ooo....\n"
            "oo.oo.o\n"
            "-.o.o.-\n"
            "--o..--\n");
}

}  // namespace
}  // namespace pegleap
