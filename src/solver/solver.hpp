// The exact solver: the fewest pegs still reachable from a position, and a jump that keeps it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "solver/memo.hpp"
#include "solver/position.hpp"

namespace pegleap::solver {

struct Answer {
  // The fewest pegs that some line of jumps from the position leaves on the board.
  int fewestPegs = 0;
  // A jump after which that many pegs are still reachable; none when no jump is left.
  std::optional<Jump> hint;
  friend bool operator==(const Answer&, const Answer&) = default;
};

// When a search gives up: a flag another thread may raise, a number of positions, a moment.
struct Limits {
  const std::atomic<bool>* cancel = nullptr;
  std::uint64_t nodes = UINT64_MAX;
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

// With the tables beside it the solver stays well under 64 MB. A browser build, or one without
// threads, runs in a phone's tab where the whole heap is counted against the page: there the
// memo takes 16 MB, which holds the proofs of a game in progress (the search slows on the
// hardest boards, never the frames, since it runs in slices).
#if defined(__EMSCRIPTEN__) || defined(PEGLEAP_SOLVER_NO_THREADS)
inline constexpr std::size_t kDefaultMemoBytes = std::size_t{16} << 20;
#else
inline constexpr std::size_t kDefaultMemoBytes = std::size_t{48} << 20;
#endif

// Answers by iterative deepening on the target: "can k pegs be reached?" for k from the least
// the position class allows upwards, each a depth-first search over jumps, pruned by pagoda
// functions when k is one or two, with a memo shared by all questions and positions brought to one
// representative under the symmetries of their hole set. Everything the memo holds is proved,
// so a search that is stopped leaves only facts behind and the next one starts where it ended.
// Not thread-safe: one thread asks at a time.
class Solver {
 public:
  static constexpr std::uint64_t kFirstAttempt = 10000;

  // `firstAttempt`: the positions a search for one peg may visit before it is tried again in
  // another order (see solver.cpp); tests make it small to try every attempt.
  explicit Solver(std::size_t memoBytes = kDefaultMemoBytes,
                  std::uint64_t firstAttempt = kFirstAttempt);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // The exact answer, however long it takes.
  Answer solve(const Position& position);
  // The exact answer, or nothing if the limits stopped the search first.
  std::optional<Answer> solve(const Position& position, const Limits& limits);

  // Positions visited by the last call.
  std::uint64_t nodes() const { return nodes_; }
  // Bytes held by the memo and by the tables of the hole sets met so far.
  std::size_t tableBytes() const;
  void clearMemo();

 private:
  struct HoleSet;
  class Search;

  HoleSet& holeSet(Bitboard holes);

  Memo memo_;
  std::vector<std::unique_ptr<HoleSet>> holeSets_;
  int nextHoleSetNumber_ = 1;
  std::uint64_t firstAttempt_;
  std::uint64_t nodes_ = 0;
};

}  // namespace pegleap::solver
