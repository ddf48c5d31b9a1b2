// The transposition table: bucket lookup, merging of bounds and replacement.
#include "solver/memo.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pegleap::solver {
namespace {

constexpr int kKeyBits = kCells + Memo::kHoleSetBits;
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;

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

}  // namespace

Memo::Memo(std::size_t bytes) {
  buckets_ = std::max(bytes, kMinBytes) / (kWays * sizeof(Entry));
  count_ = buckets_ * kWays;
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  const std::size_t allocated = (count_ * sizeof(Entry) + kLargePage - 1) / kLargePage * kLargePage;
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
    entries_ =
        std::unique_ptr<Entry[], Free>(reinterpret_cast<Entry*>(start + lead), Free{allocated});
  }
#endif
  if (!entries_) {
    void* memory = std::aligned_alloc(kLargePage, allocated);
    if (memory == nullptr) throw std::bad_alloc();
    entries_.reset(static_cast<Entry*>(memory));
    clear();
  }
  assert(kKeyBits - std::bit_width(buckets_) + 1 + kDataBits <= 64 &&
         "the memo's entries have no room for a key");
}

Memo::Slot Memo::slotOf(Bitboard pegs, int holeSet) const {
  assert(holeSet > 0 && holeSet < (1 << kHoleSetBits) && "hole set numbers fit in 8 bits");
  const std::uint64_t mixed = mix(pegs | static_cast<std::uint64_t>(holeSet) << kCells);
  // The bucket and the quotient together give back the mix, and so the key.
  return {static_cast<std::size_t>(mixed % buckets_) * kWays, (mixed / buckets_) << kDataBits};
}

Bounds Memo::find(Bitboard pegs, int holeSet) const {
  const Slot slot = slotOf(pegs, holeSet);
  for (std::size_t i = slot.bucket; i < slot.bucket + kWays; ++i) {
    const Entry entry = entries_[i];
    if (entry != 0 && (entry >> kDataBits << kDataBits) == slot.tag) {
      return {lowOf(entry), highOf(entry)};
    }
  }
  return {};
}

void Memo::prefetch(Bitboard pegs, int holeSet) const {
  __builtin_prefetch(&entries_[slotOf(pegs, holeSet).bucket]);
}

void Memo::store(Bitboard pegs, int holeSet, Bounds bounds, int work) {
  const Slot slot = slotOf(pegs, holeSet);
  auto pack = [&](int low, int high, int w) {
    return slot.tag | static_cast<std::uint64_t>(std::clamp(w, 0, 31)) << 12 |
           static_cast<std::uint64_t>(std::clamp(high, 0, 63)) << 6 |
           static_cast<std::uint64_t>(std::clamp(low, 0, 63));
  };
  std::size_t victim = slot.bucket;
  for (std::size_t i = slot.bucket; i < slot.bucket + kWays; ++i) {
    Entry& entry = entries_[i];
    if (entry != 0 && (entry >> kDataBits << kDataBits) == slot.tag) {
      entry = pack(std::max(lowOf(entry), bounds.low), std::min(highOf(entry), bounds.high),
                   std::max(workOf(entry), work));
      return;
    }
    if (entries_[victim] != 0 && (entry == 0 || workOf(entry) < workOf(entries_[victim]))) {
      victim = i;
    }
  }
  // A new entry replaces the cheapest one, unless it is cheaper itself: then the bucket keeps
  // what it has but its cheapest entry ages, so that old costly proofs do not stay for ever.
  Entry& entry = entries_[victim];
  if (entry != 0 && workOf(entry) > work) {
    entry -= std::uint64_t{1} << 12;
    return;
  }
  entry = pack(bounds.low, bounds.high, work);
}

void Memo::clear() {
  std::memset(entries_.get(), 0, count_ * sizeof(Entry));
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
