// The transposition table: bucket lookup, merging of bounds and replacement.
#include "solver/memo.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "solver/shared_words.hpp"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pegleap::solver {
namespace {

constexpr int kKeyBits = kCells + Memo::kHoleSetBits;
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
constexpr int kTagBits = 64 - 17;
constexpr std::uint64_t kTagMask = (std::uint64_t{1} << kTagBits) - 1;

// A mix of the 57-bit keys that is a bijection (xor-shifts and odd multipliers modulo 2^57), so
// that no two keys share both a bucket and a tag, and positions that differ in a few pegs still
// spread over all buckets.
constexpr std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 29;
  x = (x * 0xbf58476d1ce4e5b9ULL) & kKeyMask;
  x ^= x >> 31;
  x = (x * 0x94d049bb133111ebULL) & kKeyMask;
  return x ^ (x >> 28);
}

int lowOf(std::uint64_t entry) {
  return static_cast<int>(entry & 63);
}
int highOf(std::uint64_t entry) {
  return static_cast<int>(entry >> 6 & 63);
}
int workOf(std::uint64_t entry) {
  return static_cast<int>(entry >> 12 & 31);
}

// Searches on several threads share the table. Each entry is one word holding its key and its
// bounds, so a word read is always a whole fact about one position; two threads that store into
// one bucket at once can only lose an entry, never make a wrong one.
std::uint64_t load(const std::uint64_t& entry) {
  return loadShared(entry);
}
void put(std::uint64_t& entry, std::uint64_t value) {
  storeShared(entry, value);
}

}  // namespace

Memo::Memo(std::size_t bytes, std::size_t startBytes) : mostBytes_(std::max(bytes, kMinBytes)) {
  if (startBytes == 0) startBytes = std::min(mostBytes_ / 16, kStartBytes);
  buckets_ = std::clamp(startBytes, kMinBytes, mostBytes_) / (kWays * sizeof(Entry));
  count_ = buckets_ * kWays;
  entries_ = allocate(count_);
  static_assert(kTagBits + kDataBits == 64);
  assert(buckets_ >= (std::uint64_t{1} << (kKeyBits - kTagBits)) &&
         "the memo's entries have no room for a key");
}

Memo::Table Memo::allocate(std::size_t count) {
  Table entries;
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  const std::size_t allocated = (count * sizeof(Entry) + kLargePage - 1) / kLargePage * kLargePage;
#if defined(__linux__)
  // Mapped with a large page's worth to spare, and trimmed to a large page's boundary.
  void* mapped = mmap(nullptr, allocated + kLargePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) {
    auto* start = static_cast<char*>(mapped);
    const std::size_t lead =
        (kLargePage - reinterpret_cast<std::uintptr_t>(start) % kLargePage) % kLargePage;
    if (lead > 0) munmap(start, lead);
    munmap(start + lead + allocated, kLargePage - lead);
#if defined(MADV_HUGEPAGE)
    madvise(start + lead, allocated, MADV_HUGEPAGE);  // a hint: without it the table works the same
#endif
    entries = Table(reinterpret_cast<Entry*>(start + lead), Free{allocated});
  }
#endif
  if (!entries) {
    void* memory = std::aligned_alloc(kLargePage, allocated);
    if (memory == nullptr) throw std::bad_alloc();
    entries.reset(static_cast<Entry*>(memory));
    std::memset(entries.get(), 0, count * sizeof(Entry));
  }
  return entries;
}

bool Memo::growIfCrowded() {
  if (!crowded()) return false;
  const std::uint64_t buckets =
      std::min<std::uint64_t>(buckets_ * 4, mostBytes_ / (kWays * sizeof(Entry)));
  if (buckets <= buckets_) return false;
  Table grown = allocate(buckets * kWays);
  std::size_t inserted = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const Entry entry = entries_[i];
    if (entry == 0) continue;
    // The mixes of one bucket lie in a range narrower than 2^47 (see slotOf), so the bucket and
    // the low 47 bits the entry keeps give the whole mix back.
    const std::uint64_t bucket = i / kWays;
    const auto first = static_cast<std::uint64_t>(
        ((static_cast<unsigned __int128>(bucket) << kKeyBits) + buckets_ - 1) / buckets_);
    const std::uint64_t mixed = first + (((entry >> kDataBits) - first) & kTagMask);
    assert(static_cast<std::uint64_t>((static_cast<unsigned __int128>(mixed) * buckets_) >>
                                      kKeyBits) == bucket);
    const auto to =
        static_cast<std::size_t>((static_cast<unsigned __int128>(mixed) * buckets) >> kKeyBits) *
        kWays;
    // Four times the buckets for the same entries: a full bucket is rare, and then the entry
    // that cost the least gives way.
    std::size_t place = to;
    for (std::size_t way = to; way < to + kWays; ++way) {
      if (grown[way] == 0) {
        place = way;
        break;
      }
      if (workOf(grown[way]) < workOf(grown[place])) place = way;
    }
    if (grown[place] == 0) ++inserted;
    grown[place] = entry;
  }
  inserted_.store(inserted, std::memory_order_relaxed);
  entries_ = std::move(grown);
  buckets_ = buckets;
  count_ = buckets * kWays;
  return true;
}

Memo::Slot Memo::slotOf(Bitboard pegs, int holeSet) const {
  assert(holeSet > 0 && holeSet < (1 << kHoleSetBits) && "hole set numbers fit in 8 bits");
  const std::uint64_t mixed = mix(pegs | static_cast<std::uint64_t>(holeSet) << kCells);
  // The bucket is the mix scaled to the number of buckets by a multiplication, which costs far
  // less than a division in a lookup made at every position. Two mixes in one bucket differ by
  // less than 2^57 / buckets, at most 2^(57 - 10) with the smallest table, so their low 47 bits
  // (what the entry keeps) differ: the bucket and those bits give back the mix, and so the key.
  const auto bucket =
      static_cast<std::size_t>((static_cast<unsigned __int128>(mixed) * buckets_) >> kKeyBits);
  return {bucket * kWays, (mixed & kTagMask) << kDataBits};
}

Bounds Memo::find(Slot slot) const {
  for (std::size_t i = slot.bucket; i < slot.bucket + kWays; ++i) {
    const Entry entry = load(entries_[i]);
    if (entry != 0 && (entry >> kDataBits << kDataBits) == slot.tag) {
      return {lowOf(entry), highOf(entry)};
    }
  }
  return {};
}

bool Memo::store(Slot slot, Bounds bounds, int work) {
  auto pack = [&](int low, int high, int w) {
    return slot.tag | static_cast<std::uint64_t>(std::clamp(w, 0, 31)) << 12 |
           static_cast<std::uint64_t>(std::clamp(high, 0, 63)) << 6 |
           static_cast<std::uint64_t>(std::clamp(low, 0, 63));
  };
  Entry* bucket = &entries_[slot.bucket];
  std::array<Entry, kWays> ways;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  for (std::size_t i = 0; i < kWays; ++i) {
    ways[i] = load(bucket[i]);
    if (ways[i] != 0 && (ways[i] >> kDataBits << kDataBits) == slot.tag) {
      put(bucket[i], pack(std::max(lowOf(ways[i]), bounds.low),
                          std::min(highOf(ways[i]), bounds.high), std::max(workOf(ways[i]), work)));
      return false;
    }
  }
  // Two ways keep the costliest proofs and two the latest ones. A new entry takes the cheaper of
  // the first two if it cost as much; the entry it displaces, still worth something, moves to
  // the second pair in place of a recent one. Otherwise it goes to the second pair, to the way
  // its key picks, so that what the search has just proved is there when it comes back, which
  // is soon: against keeping only the costliest (with ageing) it visits 16% fewer positions.
  const std::size_t kept = ways[0] == 0                                        ? 0
                           : ways[1] == 0 || workOf(ways[1]) < workOf(ways[0]) ? 1
                                                                               : 0;
  const std::size_t recent = 2 + (slot.tag >> kDataBits & 1);
  if (ways[kept] == 0 || workOf(ways[kept]) <= work) {
    if (ways[kept] != 0) put(bucket[recent], ways[kept]);
    put(bucket[kept], pack(bounds.low, bounds.high, work));
  } else {
    put(bucket[recent], pack(bounds.low, bounds.high, work));
  }
  return true;
}

void Memo::clear() {
  std::memset(entries_.get(), 0, count_ * sizeof(Entry));
  inserted_.store(0, std::memory_order_relaxed);
}

void Memo::Free::operator()(Entry* entries) const {
#if defined(__linux__)
  if (mappedBytes > 0) {
    munmap(entries, mappedBytes);
    return;
  }
#endif
  std::free(entries);
}

std::size_t Memo::used() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.get(), entries_.get() + count_, [](Entry e) { return e != 0; }));
}

}  // namespace pegleap::solver
