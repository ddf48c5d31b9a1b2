// Position classes and pagoda functions for the lower bounds of the search.
#include "solver/bounds.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "solver/moves.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::solver {
namespace {

struct Colours {
  std::array<Bitboard, 3> sum{};   // cells with (c + r) mod 3 == i
  std::array<Bitboard, 3> diff{};  // cells with (c - r) mod 3 == i
};

constexpr Colours buildColours() {
  Colours colours;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      colours.sum[(column + row) % 3] |= cellBit(column, row);
      colours.diff[(column - row + 3 * kSide) % 3] |= cellBit(column, row);
    }
  }
  return colours;
}

constexpr Colours kColours = buildColours();

// Two bits for one colouring: the parities of colours 0 and 1, each flipped by that of colour 2.
int colouringClass(Bitboard pegs, const std::array<Bitboard, 3>& colour) {
  const int p0 = std::popcount(pegs & colour[0]) & 1;
  const int p1 = std::popcount(pegs & colour[1]) & 1;
  const int p2 = std::popcount(pegs & colour[2]) & 1;
  return (p0 ^ p2) | (p1 ^ p2) << 1;
}

}  // namespace

int positionClass(Bitboard pegs) {
  return colouringClass(pegs, kColours.sum) | colouringClass(pegs, kColours.diff) << 2;
}

bool classAllowsOnePeg(int positionClass) {
  return (positionClass & 3) != 0 && (positionClass >> 2) != 0;
}

std::int32_t Pagoda::of(Bitboard pegs) const {
  std::int32_t total = 0;
  for (int row = 0; row < kSide; ++row) total += rowSum[row][(pegs >> (row * kSide)) & 127];
  return total;
}

bool Pagoda::holdsOn(Bitboard holes) const {
  for (int from = 0; from < kCells; ++from) {
    for (int direction = 0; direction < kDirections; ++direction) {
      if (!jumpFits(holes, from, direction)) continue;
      const int step = kStep[direction];
      if (weight[from] + weight[from + step] < weight[from + 2 * step]) return false;
    }
  }
  return true;
}

Pagoda makePagoda(const std::array<std::int32_t, kCells>& weights) {
  Pagoda pagoda;
  pagoda.weight = weights;
  for (int row = 0; row < kSide; ++row) {
    for (int fill = 0; fill < 128; ++fill) {
      std::int32_t total = 0;
      for (int column = 0; column < kSide; ++column) {
        if (fill >> column & 1) total += weights[cellIndex(column, row)];
      }
      pagoda.rowSum[row][fill] = total;
    }
  }
  return pagoda;
}

Pagoda distancePagoda(Bitboard holes, Square target) {
  // Fibonacci numbers F(k) with F(k) = F(k-1) + F(k-2); the farthest cell of the lattice is 12
  // steps away, so weight F(14 - d) stays positive and a jump towards the target, from d + 2
  // over d + 1 to d, keeps the total. Sideways and outward jumps lower it or keep it.
  std::array<std::int32_t, 16> fibonacci{};
  fibonacci[1] = 1;
  for (int k = 2; k < 16; ++k) fibonacci[k] = fibonacci[k - 1] + fibonacci[k - 2];
  std::array<std::int32_t, kCells> weights{};
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      if ((holes & cellBit(column, row)) == 0) continue;
      const int distance = std::abs(column - target.column) + std::abs(row - target.row);
      weights[cellIndex(column, row)] = fibonacci[14 - distance];
    }
  }
  return makePagoda(weights);
}

OnePegTest::OnePegTest(Bitboard holes, int positionClass) {
  const Symmetries symmetries(holes);
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const Bitboard cell = cellBit(column, row);
      if ((holes & cell) == 0 || solver::positionClass(cell) != positionClass) continue;
      const int index = cellIndex(column, row);
      Target target{static_cast<int>(pagodas_.size()), 0};
      auto add = [&](const Pagoda& pagoda) {
        pagodas_.push_back(pagoda);
        need_.push_back(pagoda.weight[index]);
        ++target.count;
      };
      add(distancePagoda(holes, {column, row}));
      // The known pagodas of this cell's orbit, carried over by a symmetry that takes their
      // cell here; each is checked on the hole set, so a wrong table could only weaken them.
      std::vector<std::array<std::int32_t, kCells>> taken;
      for (const KnownPagoda& known : knownPagodas()) {
        if (known.holes != holes) continue;
        for (int i = 0; i < symmetries.count(); ++i) {
          const int s = symmetries.allowed(i);
          const Square image = mapSquare(s, {known.target % kSide, known.target / kSide});
          if (cellIndex(image.column, image.row) != index) continue;
          std::array<std::int32_t, kCells> weights{};
          for (int from = 0; from < kCells; ++from) {
            const Square to = mapSquare(s, {from % kSide, from / kSide});
            weights[cellIndex(to.column, to.row)] = known.weight[from];
          }
          if (std::find(taken.begin(), taken.end(), weights) != taken.end()) continue;
          taken.push_back(weights);
          const Pagoda pagoda = makePagoda(weights);
          if (pagoda.holdsOn(holes)) add(pagoda);
        }
      }
      targets_.push_back(target);
    }
  }
  // A hole set of the 7x7 lattice has at most 49 cells, fewer than 64 in any one class.
  assert(targets_.size() <= 64);
  change_.assign(static_cast<std::size_t>(kCells * kDirections) * pagodas_.size(), 0);
  for (int from = 0; from < kCells; ++from) {
    for (int direction = 0; direction < kDirections; ++direction) {
      if (!jumpFits(holes, from, direction)) continue;
      const int step = kStep[direction];
      for (std::size_t i = 0; i < pagodas_.size(); ++i) {
        const auto& w = pagodas_[i].weight;
        change_[(from * kDirections + direction) * pagodas_.size() + i] =
            w[from + 2 * step] - w[from] - w[from + step];
      }
    }
  }
}

void OnePegTest::totalsOf(Bitboard pegs, std::int32_t* totals) const {
  for (std::size_t i = 0; i < pagodas_.size(); ++i) totals[i] = pagodas_[i].of(pegs);
}

std::uint64_t OnePegTest::afterJump(const std::int32_t* totals, int jump, std::uint64_t candidates,
                                    std::int32_t* next) const {
  const std::int32_t* change = change_.data() + static_cast<std::size_t>(jump) * pagodas_.size();
  std::uint64_t possible = 0;
  for (; candidates != 0; candidates &= candidates - 1) {
    const int t = std::countr_zero(candidates);
    const Target& target = targets_[t];
    bool open = true;
    for (int i = target.first; i < target.first + target.count; ++i) {
      next[i] = totals[i] + change[i];
      open = open && next[i] >= need_[i];
    }
    if (open) possible |= std::uint64_t{1} << t;
  }
  return possible;
}

std::uint64_t OnePegTest::possibleTargets(Bitboard pegs, std::uint64_t candidates) const {
  std::uint64_t possible = 0;
  for (; candidates != 0; candidates &= candidates - 1) {
    const int t = std::countr_zero(candidates);
    const Target& target = targets_[t];
    bool open = true;
    for (int i = target.first; open && i < target.first + target.count; ++i) {
      open = pagodas_[i].of(pegs) >= need_[i];
    }
    if (open) possible |= std::uint64_t{1} << t;
  }
  return possible;
}

}  // namespace pegleap::solver
