// The daily puzzle: calendar arithmetic, and puzzles that are one day's alone, as deep as the
// weekday asks, and clear to one peg by a search that shares nothing with the solver; and the
// streak of days solved in a row.
#include "daily/daily_puzzle.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

#include "board/plain_search.hpp"
#include "daily/calendar_day.hpp"
#include "daily/streak.hpp"
#include "game_fixture.hpp"
#include "platform/ini_store.hpp"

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

namespace pegleap {
namespace {

struct StreakRun {
  const char* name;
  std::vector<int> solvedOn;  // days after 2027-01-04
  int askedOn;
  DailyStreak::Standing standing;
};

class StreakRuns : public ::testing::TestWithParam<StreakRun> {};

TEST_P(StreakRuns, CountTheDaysInARow) {
  TemporaryDirectory storage;
  const long first = CalendarDay{2027, 1, 4}.number();
  for (const int day : GetParam().solvedOn) {
    IniFileStore store(storage.path());
    ASSERT_TRUE(DailyStreak(store).solved(CalendarDay::fromNumber(first + day)));
  }
  IniFileStore store(storage.path());
  EXPECT_EQ(DailyStreak(store).on(CalendarDay::fromNumber(first + GetParam().askedOn)),
            GetParam().standing);
}

INSTANTIATE_TEST_SUITE_P(
    Days, StreakRuns,
    ::testing::Values(StreakRun{"NeverSolved", {}, 0, {0, false}},
                      StreakRun{"ThreeInARowAskedTheSameDay", {0, 1, 2}, 2, {3, true}},
                      StreakRun{"ThreeInARowAskedTheNextDay", {0, 1, 2}, 3, {3, false}},
                      StreakRun{"ADayMissedSinceTheLast", {0, 1, 2}, 4, {0, false}},
                      StreakRun{"TwiceOnOneDayCountsOnce", {0, 0}, 0, {1, true}},
                      StreakRun{"AMissedDayStartsAfresh", {0, 1, 3}, 3, {1, true}},
                      StreakRun{"AClockSetBackStartsAfresh", {5, 0}, 0, {1, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyStreak, KeepsTheSoundSwitchAndReadsADamagedStreakAsNone) {
  TemporaryDirectory storage;
  {
    std::ofstream file(storage.path() / DailyStreak::kFile);
    file << "[settings]\nsound=0\n[daily]\nstreak=abc\nsolved_day=yesterday\n";
  }
  const CalendarDay day{2027, 1, 4};
  IniFileStore store(storage.path());
  DailyStreak streak(store);
  EXPECT_EQ(streak.on(day), (DailyStreak::Standing{0, false}));
  ASSERT_TRUE(streak.solved(day));
  EXPECT_EQ(streak.on(day), (DailyStreak::Standing{1, true}));
  store.open(DailyStreak::kFile, IniAccess::Read);
  EXPECT_EQ(store.readNumber("settings", "sound", 1), 0);
  store.close();
  EXPECT_FALSE(std::filesystem::exists(storage.path() / "game.ini"));
}

}  // namespace
}  // namespace pegleap
