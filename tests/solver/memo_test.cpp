// The memo: what it is told it gives back, and growing keeps it.
#include "solver/memo.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace pegleap::solver {
namespace {

constexpr std::size_t kSmall = std::size_t{64} << 10;
constexpr std::size_t kMost = std::size_t{1} << 20;

// Random positions of a 33-hole board, each with bounds of its own.
std::map<Bitboard, Bounds> somePositions(std::size_t count, unsigned seed) {
  std::mt19937_64 random(seed);
  std::map<Bitboard, Bounds> positions;
  while (positions.size() < count) {
    const int low = static_cast<int>(random() % 20) + 1;
    positions[random() & kLattice] = {low, low + static_cast<int>(random() % 3)};
  }
  return positions;
}

// The positions the memo still holds, with the bounds it gives for them.
std::map<Bitboard, Bounds> held(const Memo& memo, const std::map<Bitboard, Bounds>& positions) {
  std::map<Bitboard, Bounds> found;
  for (const auto& [pegs, bounds] : positions) {
    const Bounds got = memo.find(pegs, 1);
    if (got.low != 0 || got.high != 63) found[pegs] = got;
  }
  return found;
}

TEST(Memo, GivesBackWhatItWasToldAndEveryEntrySurvivesAGrowth) {
  Memo memo(kMost, kSmall);
  ASSERT_EQ(memo.bytes(), kSmall);
  // One more than half the entries of the small table: just crowded enough to grow.
  const auto positions = somePositions(kSmall / 8 / 2 + 1, 5);
  for (const auto& [pegs, bounds] : positions) memo.store(pegs, 1, bounds, 3);
  const auto before = held(memo, positions);
  // A few full buckets gave way; nearly everything is there, exactly as told.
  EXPECT_GT(before.size(), positions.size() * 9 / 10);
  for (const auto& [pegs, bounds] : before) {
    EXPECT_EQ(bounds.low, positions.at(pegs).low);
    EXPECT_EQ(bounds.high, positions.at(pegs).high);
  }
  ASSERT_TRUE(memo.growIfCrowded());
  EXPECT_EQ(memo.bytes(), 4 * kSmall);
  const auto after = held(memo, positions);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [pegs, bounds] : before) {
    ASSERT_TRUE(after.count(pegs)) << pegs;
    EXPECT_EQ(after.at(pegs).low, bounds.low);
    EXPECT_EQ(after.at(pegs).high, bounds.high);
  }
  // Another hole set's number is another position.
  EXPECT_EQ(memo.find(after.begin()->first, 2).low, 0);
}

TEST(Memo, GrowsOnlyWhenCrowdedAndNeverPastItsMost) {
  Memo memo(kMost, kSmall);
  const auto half = somePositions(kSmall / 8 / 2, 6);
  for (const auto& [pegs, bounds] : half) memo.store(pegs, 1, bounds, 3);
  EXPECT_FALSE(memo.growIfCrowded()) << "half full is not crowded";
  EXPECT_EQ(memo.bytes(), kSmall);
  // Stores of what it still holds are no new entries.
  for (const auto& [pegs, bounds] : held(memo, half)) memo.store(pegs, 1, bounds, 4);
  EXPECT_FALSE(memo.growIfCrowded());
  unsigned seed = 7;
  while (memo.bytes() < kMost) {
    for (const auto& [pegs, bounds] : somePositions(memo.bytes() / 8, seed++)) {
      memo.store(pegs, 1, bounds, 3);
    }
    ASSERT_TRUE(memo.growIfCrowded()) << memo.bytes();
  }
  EXPECT_EQ(memo.bytes(), kMost);
  for (const auto& [pegs, bounds] : somePositions(kMost / 8, seed)) memo.store(pegs, 1, bounds, 3);
  EXPECT_FALSE(memo.growIfCrowded());
  EXPECT_EQ(memo.bytes(), kMost);
  memo.clear();
  EXPECT_EQ(memo.used(), 0u);
}

TEST(Memo, StartsAtASixteenthOfItsMostUpToFourMegabytes) {
  EXPECT_EQ(Memo(std::size_t{1} << 20).bytes(), std::size_t{64} << 10);
  EXPECT_EQ(Memo(std::size_t{48} << 20).bytes(), std::size_t{3} << 20);
  EXPECT_EQ(Memo(std::size_t{128} << 20).bytes(), Memo::kStartBytes);
  EXPECT_EQ(Memo(Memo::kMinBytes).bytes(), Memo::kMinBytes);
}

}  // namespace
}  // namespace pegleap::solver
