// Hard questions searched by helper threads beside the caller's: the same answers, and prompt
// stops.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "catalogue/catalogue.hpp"
#include "solver/helper_threads.hpp"
#include "solver/solver.hpp"

namespace pegleap::solver {
namespace {

#ifndef PEGLEAP_SOLVER_NO_THREADS

using namespace std::chrono_literals;

std::string text(const Position& position) {
  std::string out;
  for (const auto& row : position.rows()) out += std::string(row.data()) + "\n";
  return out;
}

TEST(HelperThreads, RunEachStartedTaskOnceOnEveryThreadAndWaitForAll) {
  HelperThreads helpers(3);
  ASSERT_EQ(helpers.count(), 3);
  for (int round = 0; round < 3; ++round) {
    std::array<std::atomic<int>, 3> runs{};
    helpers.start([&](int helper) {
      std::this_thread::sleep_for(5ms);  // so that a wait that returned early would show
      runs.at(static_cast<std::size_t>(helper)).fetch_add(1);
    });
    helpers.wait();
    for (const auto& count : runs) EXPECT_EQ(count.load(), 1) << "round " << round;
  }
}

// Run on fewer processors than the machine has (taskset, a phone's parked cores), the solver
// starts no more helpers than the processors it may use, less the asking thread's.
TEST(HelperThreads, CountOnlyTheProcessorsTheProcessMayUse) {
#ifdef __linux__
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  // A thread of its own, pinned to one processor: its process may use only that one.
  int pinned = -1;
  int helpers = -1;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) return;
    pinned = HelperThreads::usableProcessors();
    helpers = HelperThreads::suitableCount();
  }).join();
  EXPECT_EQ(pinned, 1);
  EXPECT_EQ(helpers, 0);
  EXPECT_EQ(HelperThreads::usableProcessors(), CPU_COUNT(&all));
#else
  GTEST_SKIP() << "no processor sets here";
#endif
}

// Random games on the large boards, each position asked in the order of play as the board does.
// With a first attempt of a few dozen positions nearly every question goes to three helper
// threads, and a memo that starts at 64 kB grows while they search: the answers are those of
// the solver alone, and each hint keeps its answer.
TEST(SolverWithHelpers, AnswersAsTheSolverAloneAndItsHintsKeepTheAnswer) {
  std::mt19937 random(11);
  for (const char* key :
       {"R36_37_france", "R32_33_english", "R32_33_english_corner", "R33_Blower"}) {
    SCOPED_TRACE(key);
    Solver alone(kDefaultMemoBytes, Solver::kFirstAttempt, 0);
    Solver team(std::size_t{1} << 20, 50, 3);
    Position position = *Position::fromRows(findBoard(key)->grid);
    int questions = 0;
    while (position.hasJump()) {
      const Answer answer = team.solve(position);
      ++questions;
      ASSERT_EQ(answer.fewestPegs, alone.solve(position).fewestPegs) << text(position);
      ASSERT_TRUE(answer.hint && position.isLegal(*answer.hint)) << text(position);
      EXPECT_EQ(alone.solve(position.after(*answer.hint)).fewestPegs, answer.fewestPegs)
          << text(position);
      const auto jumps = position.jumps();
      position = position.after(jumps[random() % jumps.size()]);
    }
    EXPECT_GT(questions, 15);
    // The memo grew to its most, 16 times what it started at, some of it while helpers searched.
    EXPECT_GE(team.tableBytes(), std::size_t{1} << 20);
  }
}

// A question of the 37-hole board that takes three helpers and the caller seconds (one peg is
// out of reach; the proof runs to millions of positions). A cancel raised from another thread, or
// a deadline, stops all four at once.
TEST(SolverWithHelpers, ACancelOrADeadlineStopsEveryThreadAtOnce) {
  const Position hard = *Position::fromRows(
      {"--ooo--", "-oo..o-", "oo.oooo", "o.o.ooo", "ooo.ooo", "-ooooo-", "--o.o--"});
  for (const bool byDeadline : {false, true}) {
    SCOPED_TRACE(byDeadline ? "deadline" : "cancel");
    Solver team(kDefaultMemoBytes, Solver::kFirstAttempt, 3);
    team.useBooks({});  // the French opening book holds the position
    std::atomic<bool> cancel{false};
    Limits limits;
    const auto begin = std::chrono::steady_clock::now();
    std::thread raiser;
    if (byDeadline) {
      limits.deadline = begin + 50ms;
    } else {
      limits.cancel = &cancel;
      raiser = std::thread([&] {
        std::this_thread::sleep_for(50ms);
        cancel.store(true);
      });
    }
    const std::optional<Answer> answer = team.solve(hard, limits);
    const auto took = std::chrono::steady_clock::now() - begin;
    if (raiser.joinable()) raiser.join();
    EXPECT_FALSE(answer);
    EXPECT_LT(took, 500ms);
    EXPECT_GT(team.nodes(), 0U);
  }
}

#endif

}  // namespace
}  // namespace pegleap::solver
