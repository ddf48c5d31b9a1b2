// How long a day's puzzle takes to make and prove, over a run of days: each day with a maker of
// its own, as the game makes it once at the daily screen, so a memo's allocation counts too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "daily/calendar_day.hpp"
#include "daily/daily_puzzle.hpp"

namespace {

using pegleap::CalendarDay;

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const std::size_t index =
      static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[index];
}

int usage() {
  std::fprintf(stderr,
               "usage: pegleap_daily_bench [--from YYYY-MM-DD] [--days N]\n"
               "Makes and proves the puzzle of each of N days (365) from the given day\n"
               "(2027-01-01), each with a fresh maker, and prints the times in ms.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CalendarDay from{2027, 1, 1};
  long days = 365;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc) {
      const auto day = CalendarDay::parse(argv[++i]);
      if (!day) return usage();
      from = *day;
    } else if (std::strcmp(argv[i], "--days") == 0 && i + 1 < argc) {
      days = std::strtol(argv[++i], nullptr, 10);
      if (days < 1 || days > 100000) return usage();
    } else {
      return usage();
    }
  }
  std::vector<double> millis;
  std::vector<double> byWeekday[7];
  int pegs = 0;
  for (long n = 0; n < days; ++n) {
    const CalendarDay day = CalendarDay::fromNumber(from.number() + n);
    const auto start = std::chrono::steady_clock::now();
    pegleap::DailyPuzzleMaker maker;
    const pegleap::DailyPuzzle puzzle = maker.make(day);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    millis.push_back(ms);
    byWeekday[day.weekday()].push_back(ms);
    pegs += puzzle.position.pegCount();
  }
  std::printf("daily puzzles: %ld days from %s, %.1f pegs on average\n", days, from.text().c_str(),
              static_cast<double>(pegs) / static_cast<double>(days));
  std::printf(
      "make and prove: p50 %.2f ms  p99 %.2f ms  max %.2f ms  (goal p99 < 50 ms: %.3f of it)\n",
      percentile(millis, 0.5), percentile(millis, 0.99), percentile(millis, 1.0),
      percentile(millis, 0.99) / 50.0);
  static constexpr const char* kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int weekday = 0; weekday < 7; ++weekday) {
    if (byWeekday[weekday].empty()) continue;
    std::printf("  %s depth %2d: p50 %.2f ms  max %.2f ms\n", kNames[weekday],
                pegleap::dailyDepth(weekday), percentile(byWeekday[weekday], 0.5),
                percentile(byWeekday[weekday], 1.0));
  }
  return 0;
}
