// The fuzzer's entry point: its bytes choose a stream of player input, and every rule of the
// property test is checked after each delivery. A broken rule prints the stream and aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "choices.hpp"
#include "game_under_test.hpp"
#include "records/best_results.hpp"
#include "scratch_directory.hpp"
#include "stream.hpp"

namespace {

// Long enough for several games in one input, short enough to keep executions fast.
constexpr long kMostDeliveries = 10000;

// Counts the deliveries checked over the whole run and reports them when the fuzzer exits.
struct DeliveryCount {
  long total = 0;
  ~DeliveryCount() { std::fprintf(stderr, "pegleap_fuzz: %ld deliveries checked\n", total); }
};
DeliveryCount deliveries;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pegleap::reliability;
  // One storage for the whole run, emptied before each input, so that an input alone decides
  // what happens and a crash replays from its file.
  static ScratchDirectory storage;
  if (storage.path().empty()) std::abort();
  std::error_code ignored;
  std::filesystem::remove(storage.path() / pegleap::BestResults::kFile, ignored);

  GameUnderTest game(storage.path());
  ByteChoices choices({data, size});
  const StreamOutcome outcome = playStream(game, choices, kMostDeliveries);
  deliveries.total += outcome.events;
  if (!outcome.failure.empty()) {
    std::fprintf(stderr, "%s", describe(outcome).c_str());
    std::abort();
  }
  return 0;
}
