// Reading and writing the opening book's file, and looking positions up in it.
#include "solver/opening_book.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

constexpr char kMagic[8] = {'P', 'E', 'G', 'B', 'O', 'O', 'K', '1'};
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kHashBytes = 8;
// A key's difference from the one before fits 49 bits: at most seven groups of seven.
constexpr int kMostGroups = 7;

std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t getNumber(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
  return value;
}

// A key with one bit per hole, in the order of the holes' cells: the keys of the book lie
// closer together so, and their differences take fewer bytes (2.3 a key instead of 3.9).
std::uint64_t packed(Bitboard holes, Bitboard pegs) {
  std::uint64_t bits = 0;
  int place = 0;
  for (Bitboard rest = holes; rest != 0; rest &= rest - 1, ++place) {
    if ((pegs & rest & -rest) != 0) bits |= std::uint64_t{1} << place;
  }
  return bits;
}

Bitboard unpacked(Bitboard holes, std::uint64_t bits) {
  Bitboard pegs = 0;
  int place = 0;
  for (Bitboard rest = holes; rest != 0; rest &= rest - 1, ++place) {
    if ((bits >> place & 1) != 0) pegs |= rest & -rest;
  }
  return pegs;
}

// unpacked() a byte at a time, by tables: the built-in books are read in 7 ms instead of 26.
class Unpacker {
 public:
  explicit Unpacker(Bitboard holes) {
    for (std::size_t chunk = 0; chunk < tables_.size(); ++chunk) {
      for (std::uint64_t byte = 0; byte < 256; ++byte)
        tables_[chunk][byte] = unpacked(holes, byte << (8 * chunk));
    }
  }
  Bitboard operator()(std::uint64_t bits) const {
    Bitboard pegs = 0;
    for (std::size_t chunk = 0; chunk < tables_.size(); ++chunk)
      pegs |= tables_[chunk][bits >> (8 * chunk) & 255];
    return pegs;
  }

 private:
  // 49 holes at most: seven bytes.
  std::array<std::array<Bitboard, 256>, 7> tables_{};
};

}  // namespace

std::vector<std::uint8_t> OpeningBook::serialise(const Position& start, int jumps,
                                                 const std::vector<Bitboard>& keys,
                                                 const std::vector<int>& fewest,
                                                 const std::vector<int>& hints) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  putNumber(out, start.holes, 8);
  putNumber(out, start.pegs, 8);
  putNumber(out, static_cast<std::uint64_t>(jumps), 4);
  putNumber(out, keys.size(), 4);
  std::uint64_t before = 0;
  for (const Bitboard key : keys) {
    const std::uint64_t bits = packed(start.holes, key);
    std::uint64_t step = bits - before;
    before = bits;
    while (step >= 0x80) {
      out.push_back(static_cast<std::uint8_t>(step | 0x80));
      step >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(step));
  }
  std::vector<std::uint8_t> codes((keys.size() + 3) / 4, 0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int code = fewest[i] >= 1 && fewest[i] <= kMostValue ? fewest[i] : 0;
    codes[i / 4] = static_cast<std::uint8_t>(codes[i / 4] | code << (2 * (i % 4)));
  }
  out.insert(out.end(), codes.begin(), codes.end());
  const int deepestPegs = start.pegCount() - jumps;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::popcount(keys[i]) != deepestPegs) continue;
    out.push_back(
        static_cast<std::uint8_t>(hints[i] >= 0 && hints[i] < kNoHint ? hints[i] : kNoHint));
  }
  putNumber(out, fnv1a(out), 8);
  return out;
}

std::optional<Bitboard> OpeningBook::holesOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  return getNumber(bytes, 8, 8);
}

OpeningBook::Read OpeningBook::parse(std::span<const std::uint8_t> bytes) {
  auto fail = [](std::string problem) { return Read{std::nullopt, std::move(problem)}; };
  if (bytes.size() < kHeaderBytes + kHashBytes) return fail("too short for a book");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return fail("not a book");
  const std::size_t hashAt = bytes.size() - kHashBytes;
  if (getNumber(bytes, hashAt, 8) != fnv1a(bytes.first(hashAt))) return fail("damaged (hash)");

  OpeningBook book;
  book.holes_ = getNumber(bytes, 8, 8);
  book.start_ = {book.holes_, getNumber(bytes, 16, 8)};
  const std::uint64_t jumps = getNumber(bytes, 24, 4);
  const std::uint64_t count = getNumber(bytes, 28, 4);
  if ((book.holes_ & ~kLattice) != 0 || (book.start_.pegs & ~book.holes_) != 0)
    return fail("its start is no position");
  const int startPegs = book.start_.pegCount();
  if (jumps >= static_cast<std::uint64_t>(std::max(startPegs, 1)) || count == 0)
    return fail("its size is wrong");
  book.jumps_ = static_cast<int>(jumps);

  // Every position takes a byte at least.
  if (hashAt - kHeaderBytes < count) return fail("too short for its positions");
  book.keys_.reserve(count);
  std::size_t at = kHeaderBytes;
  const int holeCount = std::popcount(book.holes_);
  const auto unpack = std::make_unique<Unpacker>(book.holes_);
  std::uint64_t bits = 0;
  while (book.keys_.size() < count) {
    std::uint64_t step = 0;
    int groups = 0;
    for (;;) {
      if (at == hashAt || groups == kMostGroups) return fail("a position is cut short");
      const std::uint8_t byte = bytes[at++];
      step |= std::uint64_t{byte & 0x7fU} << (7 * groups++);
      if ((byte & 0x80) == 0) break;
    }
    if (step == 0 && !book.keys_.empty()) return fail("positions out of order");
    bits += step;
    const int pegs = std::popcount(bits);
    if (std::bit_width(bits) > static_cast<unsigned>(holeCount) || pegs > startPegs ||
        pegs < startPegs - book.jumps_)
      return fail("a position lies beyond the start's first jumps");
    book.keys_.push_back((*unpack)(bits));
  }
  const std::size_t codeBytes = (count + 3) / 4;
  if (hashAt - at < codeBytes) return fail("the values are cut short");
  book.codes_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + codeBytes));
  at += codeBytes;
  book.hints_.assign(count, kNoHint);
  for (std::size_t i = 0; i < count; ++i) {
    if (!book.deepest(i)) continue;
    if (at == hashAt) return fail("the hints are cut short");
    book.hints_[i] = bytes[at++];
  }
  if (at != hashAt) return fail("more bytes than positions");
  const Bitboard start = Symmetries(book.holes_).canonical(book.start_.pegs);
  if (!std::binary_search(book.keys_.begin(), book.keys_.end(), start))
    return fail("its start is missing");
  return Read{std::move(book), {}};
}

bool OpeningBook::deepest(std::size_t i) const {
  return std::popcount(keys_[i]) == start_.pegCount() - jumps_;
}

std::optional<std::size_t> OpeningBook::find(Bitboard key) const {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at == keys_.end() || *at != key) return std::nullopt;
  return static_cast<std::size_t>(at - keys_.begin());
}

std::optional<int> OpeningBook::fewestPegs(Bitboard key) const {
  const std::optional<std::size_t> at = find(key);
  if (!at || code(*at) == 0) return std::nullopt;
  return code(*at);
}

}  // namespace pegleap::solver
