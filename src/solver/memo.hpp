// The solver's memo: what is proved about positions, in a table of fixed size.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "solver/position.hpp"

namespace pegleap::solver {

// What is known of the fewest pegs reachable from a position: at least `low`, at most `high`.
struct Bounds {
  int low = 0;
  int high = 63;
};

// A transposition table of 32-byte buckets of four 8-byte entries. The key (the pegs and a
// number for the hole set, 57 bits) goes through a mix that is a bijection; its remainder by the
// number of buckets chooses the bucket and the entry keeps the quotient, so a hit is never a
// different position and the bounds it gives are facts, whatever was evicted before. Any size
// will do, so the memo can take whatever the memory budget leaves. A bucket keeps two kinds of
// entry: in two ways the proofs that cost the most search, in the other two the latest ones.
//
// The table starts small (a sixteenth of `bytes`, at most kStartBytes) and grows fourfold, up to
// `bytes`, when the search has put in more new entries than half its room: the small boards
// never need more than the first few megabytes, and a game that is never asked a hard question
// keeps its memory to itself. Growing keeps every entry. While it grows the old table and the new
// are both held: fourfold steps keep the two together within `bytes` and a quarter of it.
class Memo {
 public:
  explicit Memo(std::size_t bytes, std::size_t startBytes = 0);

  static constexpr int kHoleSetBits = 8;
  // The smallest table: below it the entries have no room for the key.
  static constexpr std::size_t kMinBytes = std::size_t{32} << 10;
  static constexpr std::size_t kStartBytes = std::size_t{4} << 20;

  // Where the entry of `pegs` on hole set number `holeSet` (1 to 255) lives: its bucket and the
  // bits of the key it keeps. The search works it out once per position and passes it on.
  struct Slot {
    std::size_t bucket;
    std::uint64_t tag;
  };
  Slot slotOf(Bitboard pegs, int holeSet) const;

  // The bounds known for the position, or the trivial ones.
  Bounds find(Bitboard pegs, int holeSet) const { return find(slotOf(pegs, holeSet)); }
  Bounds find(Slot slot) const;
  // Starts loading the bucket into the caches, for a find() soon after.
  void prefetch(Slot slot) const { __builtin_prefetch(&entries_[slot.bucket]); }
  // Adds to what is known; `work` is a measure of the search the bounds cost (log2 of nodes).
  void store(Bitboard pegs, int holeSet, Bounds bounds, int work) {
    if (store(slotOf(pegs, holeSet), bounds, work)) countNew(1);
  }
  // The same for a slot, saying whether the position is new to the table, for the caller to
  // count with countNew(). The count tells when the table is crowded; a search on several threads
  // adds its own now and then, since one count written by every thread at each store would cost
  // more than the searching.
  bool store(Slot slot, Bounds bounds, int work);
  void countNew(std::size_t entries) { inserted_.fetch_add(entries, std::memory_order_relaxed); }
  void clear();
  // Whether the search has put in more new entries than half the table's room, short of its most.
  bool crowded() const {
    return inserted_.load(std::memory_order_relaxed) > count_ / 2 && bytes() < mostBytes_;
  }
  // Grows the table fourfold, up to its most, if it is crowded; says whether it did. Every Slot
  // worked out before is void afterwards, so it is called only where the search holds none.
  bool growIfCrowded();

  // The bytes the table takes now, and the most it may take.
  std::size_t bytes() const { return count_ * sizeof(Entry); }
  std::size_t mostBytes() const { return mostBytes_; }
  std::size_t used() const;

 private:
  // Bits 0-5 the lower bound, 6-11 the upper one, 12-16 the work, the rest the key's mix less
  // its bucket bits. 0 is an empty entry: no key has hole set number 0.
  using Entry = std::uint64_t;
  static constexpr std::size_t kWays = 4;
  static constexpr int kDataBits = 17;

  // Nearly every lookup misses the caches, so the table sits on large pages where the system
  // has them: one page-table entry for 2 MB instead of 4 kB keeps the misses to one per lookup.
  // On Linux the table is mapped from the system, which hands out pages already zero and makes
  // them resident only when first written: the table costs neither a clear of megabytes on the
  // thread that makes it (the game's, as a board opens) nor memory the searches never reach.
  struct Free {
    Free() noexcept : mappedBytes(0) {}
    explicit Free(std::size_t mapped) noexcept : mappedBytes(mapped) {}
    std::size_t mappedBytes;  // 0: from the heap
    void operator()(Entry* entries) const;
  };
  using Table = std::unique_ptr<Entry[], Free>;
  static Table allocate(std::size_t count);

  Table entries_;
  std::size_t count_ = 0;
  std::uint64_t buckets_ = 1;
  std::size_t mostBytes_ = 0;
  std::atomic<std::size_t> inserted_{0};  // new entries counted since it was made or cleared
};

}  // namespace pegleap::solver
