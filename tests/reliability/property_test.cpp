// Long random streams of play on the headless game, with every rule checked after each delivery.
// A failing stream prints its seed and the index of the delivery that broke a rule; run it again
// alone with PEGLEAP_PROPERTY_SEED=<seed> (and PEGLEAP_PROPERTY_EVENTS=<count> to stop early).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "choices.hpp"
#include "game_under_test.hpp"
#include "scratch_directory.hpp"
#include "stream.hpp"

namespace pegleap::reliability {
namespace {

constexpr long kEventsPerStream = 40000;
// Fixed seeds, so that every run of the suite plays the same streams.
const std::vector<std::uint64_t> kSeeds = {0x5eed0001, 0x5eed0002, 0x5eed0003, 0x5eed0004,
                                           0x5eed0005, 0x5eed0006, 0x5eed0007, 0x5eed0008,
                                           0x5eed0009, 0x5eed000a};

std::optional<std::uint64_t> numberFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const std::uint64_t value = std::strtoull(text, &end, 0);
  if (*end != '\0') return std::nullopt;
  return value;
}

TEST(PropertyStreams, EveryRuleHoldsAfterEveryDelivery) {
  std::vector<std::uint64_t> seeds = kSeeds;
  long events = kEventsPerStream;
  if (const auto seed = numberFromEnvironment("PEGLEAP_PROPERTY_SEED")) seeds = {*seed};
  if (const auto count = numberFromEnvironment("PEGLEAP_PROPERTY_EVENTS")) {
    events = static_cast<long>(*count);
  }

  Tally total;
  long delivered = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::uint64_t seed : seeds) {
    ScratchDirectory storage;
    ASSERT_FALSE(storage.path().empty());
    GameUnderTest game(storage.path());
    RandomChoices choices(seed);
    const StreamOutcome outcome = playStream(game, choices, events);
    delivered += outcome.events;
    ASSERT_TRUE(outcome.failure.empty())
        << "seed " << seed << " (replay: PEGLEAP_PROPERTY_SEED=" << seed
        << " PEGLEAP_PROPERTY_EVENTS=" << outcome.failedAt + 1 << ")\n"
        << describe(outcome);
    const Tally& t = outcome.tally;
    total.boardsEntered += t.boardsEntered;
    total.jumps += t.jumps;
    total.gamesFinished += t.gamesFinished;
    total.recordsWritten += t.recordsWritten;
    total.questions += t.questions;
    total.fileChecks += t.fileChecks;
    total.relaunches += t.relaunches;
    total.endsWhileSelected += t.endsWhileSelected;
    total.timersTogether += t.timersTogether;
    total.undos += t.undos;
    total.redos += t.redos;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << delivered << " deliveries in " << seconds << " s ("
            << static_cast<long>(delivered / seconds) << " per second): " << total.boardsEntered
            << " boards set up, " << total.jumps << " jumps, " << total.gamesFinished
            << " games finished, " << total.recordsWritten << " records written, "
            << total.questions << " questions, " << total.relaunches << " relaunches, "
            << total.fileChecks << " checks of game.ini, " << total.endsWhileSelected
            << " games ended with a peg selected, " << total.timersTogether
            << " frames with several end checks, " << total.undos << " undos, " << total.redos
            << " redos\n";

  // A stream that never reaches the end of a game, or never asks a question, proves little.
  if (seeds.size() == kSeeds.size() && events == kEventsPerStream) {
    EXPECT_GE(delivered, 400000);
    EXPECT_GT(total.gamesFinished, 100);
    EXPECT_GT(total.recordsWritten, 20);
    EXPECT_GT(total.jumps, 5000);
    EXPECT_GT(total.questions, 100);
    EXPECT_GT(total.relaunches, 10);
    EXPECT_GT(total.endsWhileSelected, 5);
    EXPECT_GT(total.timersTogether, 100);
    EXPECT_GT(total.undos, 50);
    EXPECT_GT(total.redos, 20);
  }
}

// The checks must notice a broken game: a selection whose flag disagrees with ID, a mark shown
// in the wrong frame, a peg that lost its jumped-over state.
TEST(PropertyStreams, TheChecksNoticeABrokenBoard) {
  struct Breakage {
    const char* what;
    void (*apply)(PlayState&);
  };
  const Breakage breakages[] = {
      {"hod without ID", [](PlayState& s) { s.hod = 1 - s.hod; }},
      {"a peg shows the wrong frame",
       [](PlayState& s) {
         auto& peg = *s.Obj_mas_fish.front();
         peg.setFrame(peg.frame() == 2 ? 0 : 2);
       }},
      {"KolFish changed", [](PlayState& s) { ++s.KolFish; }},
      {"a hole marked as a target",
       [](PlayState& s) {
         for (dirka* hole : s.mas_dirka) hole->dir_select = 1 - hole->dir_select;
       }},
  };
  for (const Breakage& breakage : breakages) {
    ScratchDirectory storage;
    GameUnderTest game(storage.path());
    game.runtime().switchTo("R32_33_english");
    game.takeEntered();
    InvariantChecker checker(game);
    Delivery frame;
    frame.type = Delivery::Type::Frame;
    checker.before(frame);
    deliver(game, frame);
    ASSERT_EQ(checker.after(frame), "") << breakage.what;
    checker.before(frame);
    breakage.apply(game.game().board().state());
    deliver(game, frame);
    EXPECT_NE(checker.after(frame), "") << breakage.what << " went unnoticed";
  }
}

}  // namespace
}  // namespace pegleap::reliability
