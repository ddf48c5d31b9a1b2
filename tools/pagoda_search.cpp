// Finds pagoda functions by linear programming and prints them as the solver's table of them.
//
// For a position and a cell t, the strongest pagoda argument that the position cannot end as a
// single peg on t is a linear programme: weights p with p(a) + p(b) >= p(c) for every jump from
// a over b into c, and p(t) - p(position) as large as it goes. The tool plays random games from
// the starts of each catalogue hole set, solves that programme for the positions and last cells
// that the solver's distance pagodas cannot rule out, and keeps, for each last cell up to the
// symmetries of the hole set, the few pagodas that rule out the most of them. Run it by hand;
// its output, put through clang-format, is src/solver/pagoda_table.cpp:
//   pegleap_pagoda_search > src/solver/pagoda_table.cpp
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/hole_sets.hpp"
#include "simplex.hpp"
#include "solver/bounds.hpp"
#include "solver/moves.hpp"
#include "solver/position.hpp"
#include "solver/symmetry.hpp"

namespace {

using namespace pegleap::solver;
using Weights = std::array<std::int32_t, kCells>;

struct Triple {
  int a, b, c;
};

std::vector<Triple> jumpsOf(Bitboard holes) {
  std::vector<Triple> jumps;
  for (int from = 0; from < kCells; ++from) {
    for (int direction = 0; direction < kDirections; ++direction) {
      if (!jumpFits(holes, from, direction)) continue;
      const int step = kStep[direction];
      jumps.push_back({from, from + step, from + 2 * step});
    }
  }
  return jumps;
}

bool isPagoda(const Weights& w, const std::vector<Triple>& jumps) {
  return std::all_of(jumps.begin(), jumps.end(),
                     [&](const Triple& j) { return w[j.a] + w[j.b] >= w[j.c]; });
}

std::int64_t total(const Weights& w, Bitboard pegs) {
  std::int64_t sum = 0;
  for (; pegs != 0; pegs &= pegs - 1) sum += w[std::countr_zero(pegs)];
  return sum;
}

bool rulesOut(const Weights& w, Bitboard pegs, int target) {
  return total(w, pegs) < w[target];
}

// The pagoda of the programme for `pegs` and `target`, in small integers, if one rules it out.
std::optional<Weights> solveFor(Bitboard holes, const std::vector<Triple>& jumps,
                                const std::vector<int>& cells, Bitboard pegs, int target) {
  const std::size_t n = cells.size();
  std::vector<int> column(kCells, -1);
  for (std::size_t i = 0; i < n; ++i) column[cells[i]] = static_cast<int>(i);
  // p = u - v with u, v in [0, 1]: a free weight in [-1, 1]. Every row has a right-hand side of
  // 0 or 1, so p = 0 is the first vertex.
  std::vector<std::vector<double>> a;
  std::vector<double> b;
  for (const Triple& j : jumps) {
    std::vector<double> row(2 * n, 0.0);
    for (const auto& [cell, sign] : {std::pair{j.a, -1.0}, {j.b, -1.0}, {j.c, 1.0}}) {
      row[column[cell]] += sign;
      row[n + column[cell]] -= sign;
    }
    a.push_back(row);
    b.push_back(0);
  }
  for (std::size_t i = 0; i < 2 * n; ++i) {
    std::vector<double> row(2 * n, 0.0);
    row[i] = 1;
    a.push_back(row);
    b.push_back(1);
  }
  std::vector<double> c(2 * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double gain = (cells[i] == target ? 1.0 : 0.0) - ((pegs >> cells[i] & 1) ? 1.0 : 0.0);
    c[i] = gain;
    c[n + i] = -gain;
  }
  const auto x = pegleap::tools::maximise(a, b, c);
  if (!x) return std::nullopt;
  double objective = 0;
  for (std::size_t i = 0; i < 2 * n; ++i) objective += c[i] * (*x)[i];
  if (objective < 1e-7) return std::nullopt;
  // A vertex of these programmes has small denominators: find one that makes every weight whole.
  for (int denominator = 1; denominator <= 240; ++denominator) {
    Weights w{};
    bool whole = true;
    for (std::size_t i = 0; i < n && whole; ++i) {
      const double scaled = ((*x)[i] - (*x)[n + i]) * denominator;
      const double rounded = std::round(scaled);
      whole = std::fabs(scaled - rounded) < 1e-6;
      w[cells[i]] = static_cast<std::int32_t>(rounded);
    }
    if (whole && isPagoda(w, jumps) && rulesOut(w, pegs, target)) return w;
  }
  (void)holes;
  return std::nullopt;
}

Bitboard mapped(const Symmetries& symmetries, int symmetry, Bitboard bits) {
  return symmetries.map(symmetry, bits);
}

// The symmetry that takes cell `from` to cell `to`, as an index for mapSquare, or -1.
int symmetryTaking(const Symmetries& symmetries, int from, int to) {
  for (int i = 0; i < symmetries.count(); ++i) {
    const Square image = mapSquare(symmetries.allowed(i), {from % kSide, from / kSide});
    if (cellIndex(image.column, image.row) == to) return symmetries.allowed(i);
  }
  return -1;
}

int inverseOf(int symmetry) {
  for (int s = 0; s < kSymmetries; ++s) {
    const Square round = mapSquare(s, mapSquare(symmetry, {1, 2}));
    const Square round2 = mapSquare(s, mapSquare(symmetry, {2, 5}));
    if (round == Square{1, 2} && round2 == Square{2, 5}) return s;
  }
  return 0;
}

// Enough positions for the pagodas to generalise, few enough for the programmes to take minutes.
constexpr int kGamesPerHoleSet = 3000;

// Each pagoda costs the search a little at every position: a handful per last cell.
constexpr int kMostPerCell = 10;

// Positions with few pegs are quick to search without help: the pagodas are for the others.
constexpr int kFewestPegs = 16;

struct Sample {
  Bitboard pegs;  // brought to the representative target
  int target;
};

void searchHoleSet(const char* name, Bitboard holes, const std::vector<Bitboard>& starts,
                   std::FILE* out) {
  const std::vector<Triple> jumps = jumpsOf(holes);
  const Symmetries symmetries(holes);
  std::vector<int> cells;
  for (int cell = 0; cell < kCells; ++cell) {
    if (holes >> cell & 1) cells.push_back(cell);
  }
  // The representative of each orbit of last cells: the least cell index in it.
  std::vector<int> representative(kCells, -1);
  for (int cell : cells) {
    int least = cell;
    for (int i = 0; i < symmetries.count(); ++i) {
      const Square image = mapSquare(symmetries.allowed(i), {cell % kSide, cell / kSide});
      least = std::min(least, cellIndex(image.column, image.row));
    }
    representative[cell] = least;
  }

  // Positions of random games, every one brought to each of its possible last cells' orbit
  // representative, kept where the distance pagoda leaves that cell possible.
  std::mt19937_64 random(97);
  std::set<std::pair<Bitboard, int>> seen;
  std::vector<Sample> samples;
  const int games = std::max(1, kGamesPerHoleSet / static_cast<int>(starts.size()));
  for (Bitboard start : starts) {
    for (int game = 0; game < games; ++game) {
      Position position{holes, start};
      while (position.hasJump()) {
        const auto moves = position.jumps();
        position = position.after(moves[random() % moves.size()]);
        if (position.pegCount() < kFewestPegs) break;
        const int positionClass = pegleap::solver::positionClass(position.pegs);
        for (int t : cells) {
          if (pegleap::solver::positionClass(Bitboard{1} << t) != positionClass) continue;
          const int s = symmetryTaking(symmetries, t, representative[t]);
          const Bitboard pegs = mapped(symmetries, s, position.pegs);
          const int rep = representative[t];
          const Pagoda fibonacci = distancePagoda(holes, {rep % kSide, rep / kSide});
          if (fibonacci.of(pegs) < fibonacci.weight[rep]) continue;
          if (seen.insert({symmetries.canonical(pegs) ^ static_cast<Bitboard>(rep) << 56, rep})
                  .second) {
            samples.push_back({pegs, rep});
          }
        }
      }
    }
  }

  std::vector<std::optional<Weights>> found(samples.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
    threads.emplace_back([&] {
      for (std::size_t i = next++; i < samples.size(); i = next++) {
        found[i] = solveFor(holes, jumps, cells, samples[i].pegs, samples[i].target);
        if (i % 1000 == 0) std::fprintf(stderr, "%s: %zu of %zu\n", name, i, samples.size());
      }
    });
  }
  for (auto& thread : threads) thread.join();

  std::fprintf(out, "// %s: %zu positions and last cells the distance pagoda leaves open\n", name,
               samples.size());
  std::map<int, std::vector<std::size_t>> byTarget;
  for (std::size_t i = 0; i < samples.size(); ++i) byTarget[samples[i].target].push_back(i);
  for (const auto& [target, members] : byTarget) {
    std::vector<Weights> pool;
    std::set<Weights> distinct;
    for (std::size_t i : members) {
      if (found[i] && distinct.insert(*found[i]).second) pool.push_back(*found[i]);
    }
    std::vector<bool> covered(members.size(), false);
    std::size_t provable = 0;
    for (std::size_t i : members) provable += found[i] ? 1 : 0;
    std::fprintf(out, "// last cell (%d,%d): %zu open, %zu ruled out by some programme\n",
                 target % kSide, target / kSide, members.size(), provable);
    // Which pool pagoda rules out which member, worked out once for the greedy choice below.
    std::vector<std::vector<bool>> rules(pool.size(), std::vector<bool>(members.size()));
    for (std::size_t p = 0; p < pool.size(); ++p) {
      for (std::size_t m = 0; m < members.size(); ++m) {
        rules[p][m] = rulesOut(pool[p], samples[members[m]].pegs, target);
      }
    }
    for (int chosen = 0; chosen < kMostPerCell; ++chosen) {
      std::size_t best = 0, bestGain = 0;
      for (std::size_t p = 0; p < pool.size(); ++p) {
        std::size_t gain = 0;
        for (std::size_t m = 0; m < members.size(); ++m) {
          if (!covered[m] && rules[p][m]) ++gain;
        }
        if (gain > bestGain) {
          bestGain = gain;
          best = p;
        }
      }
      if (bestGain * 200 < members.size()) break;
      for (std::size_t m = 0; m < members.size(); ++m) {
        if (rules[best][m]) covered[m] = true;
      }
      std::fprintf(out, "    {0x%013llxULL, %d, {", static_cast<unsigned long long>(holes), target);
      for (int cell = 0; cell < kCells; ++cell) {
        std::fprintf(out, "%s%d",
                     cell == 0           ? ""
                     : cell % kSide == 0 ? ",  "
                                         : ", ",
                     pool[best][cell]);
      }
      std::fprintf(out, "}},  // rules out %zu more\n", bestGain);
    }
  }
  (void)inverseOf;
}

}  // namespace

int main() {
  std::printf(
      "// Pagoda functions for the catalogue's hole sets, found by linear programming.\n"
      "// Printed by tools/pagoda_search.cpp; each is checked on its hole set where it is used.\n"
      "#include \"solver/bounds.hpp\"\n\n"
      "namespace pegleap::solver {\nnamespace {\n\n"
      "// clang-format off\nconstexpr KnownPagoda kKnown[] = {\n");
  for (const auto& [set, name] : {std::pair{pegleap::HoleSet::Holes33, "33 holes"},
                                  {pegleap::HoleSet::Holes37, "37 holes"}}) {
    const Bitboard holes = Position::fromRows(pegleap::holeSetGrid(set))->holes;
    std::vector<Bitboard> starts;
    for (const auto& board : pegleap::catalogue()) {
      const Position start = *Position::fromRows(board.grid);
      if (start.holes == holes) starts.push_back(start.pegs);
    }
    searchHoleSet(name, holes, starts, stdout);
  }
  std::printf(
      "};\n// clang-format on\n\n}  // namespace\n\n"
      "std::span<const KnownPagoda> knownPagodas() {\n  return kKnown;\n}\n\n"
      "}  // namespace pegleap::solver\n");
  return 0;
}
