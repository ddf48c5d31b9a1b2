// The exact solver: the fewest pegs still reachable from a position, and a jump that keeps it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "solver/helper_threads.hpp"
#include "solver/memo.hpp"
#include "solver/opening_book.hpp"
#include "solver/position.hpp"

namespace pegleap::solver {

class OnePegTest;
class TwoPegTest;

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

// The memo holds the proofs of a game in progress in 16 MB, on every build: a phone ends a game
// that takes much memory in the background sooner, and in a browser's tab the whole heap is
// counted against the page. Three times as much made no answer faster that a player would see
// (the bench, with a player who thinks a second over each jump: p99 0.22 ms against 0.32, the
// slowest answer 921 ms against 625; searched straight through, 10 to 20% fewer positions).
inline constexpr std::size_t kDefaultMemoBytes = std::size_t{16} << 20;

// Answers by iterative deepening on the target: "can k pegs be reached?" for k from the least
// the position class allows upwards, each a depth-first search over jumps, pruned by pagoda
// functions when k is one or two, with a memo shared by all questions and positions brought to one
// representative under the symmetries of their hole set. Everything the memo holds is proved,
// so a search that is stopped leaves only facts behind and the next one starts where it ended.
// Positions of a board's first jumps are answered from its opening book, when the solver has one
// for the hole set (the built-in books unless told otherwise).
// Not thread-safe: one thread asks at a time.
// A question that the first attempt does not settle is searched by helper threads too (see
// settle() in solver.cpp).
class Solver {
 public:
  static constexpr std::uint64_t kFirstAttempt = 10000;
  // A search looks at its limits (the cancel flag, the deadline) once every so many positions:
  // a stopped search, or a slice whose time is up, runs on for at most these.
  static constexpr std::uint64_t kCheckEvery = 1024;

  // `firstAttempt`: the positions a search for one peg may visit before it is tried again in
  // another order (see solver.cpp); tests make it small to try every attempt.
  // `helpers`: the threads that search a hard question beside the caller's (none in a build
  // without threads).
  explicit Solver(std::size_t memoBytes = kDefaultMemoBytes,
                  std::uint64_t firstAttempt = kFirstAttempt,
                  int helpers = HelperThreads::suitableCount());
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // The exact answer, however long it takes.
  Answer solve(const Position& position);
  // The exact answer, or nothing if the limits stopped the search first.
  std::optional<Answer> solve(const Position& position, const Limits& limits);

  // The books to answer from instead of the built-in ones (none: always search).
  void useBooks(Books books);
  // `book` for its board in place of the one in use (see OpeningBook::extends).
  void useBook(std::shared_ptr<const OpeningBook> book);

  // Positions visited by the last call, on every thread.
  std::uint64_t nodes() const { return nodes_; }
  // Bytes held by the memo and by the tables of the hole sets met so far.
  std::size_t tableBytes() const;
  void clearMemo();

 private:
  struct HoleSet;
  class Search;
  struct Question {
    HoleSet& set;
    Bitboard pegs;
    int count;
    int target;
    const OnePegTest* onePeg;  // for a target of one peg
    const TwoPegTest* twoPeg;  // for a target of two, when the hole set has such pagodas
  };
  // Whether the search finished (and was not stopped first), and if so, whether the target is
  // reached, and by which jump.
  struct Outcome {
    bool finished = false;
    bool reached = false;
    int from = 0;
    int direction = 0;
  };

  HoleSet& holeSet(Bitboard holes);
  std::vector<const OpeningBook*> booksFor(Bitboard holes);
  std::optional<Answer> answerFromBook(const HoleSet& set, const OpeningBook& book, Bitboard pegs,
                                       std::size_t at) const;
  int leastAfterTheBooks(const HoleSet& set, Bitboard pegs) const;
  Outcome settle(const Question& question, const Limits& limits);

  Memo memo_;
  std::optional<Books> books_;  // none: the built-in ones, each read when its board is first met
  Books replacing_;             // books given one by one, each before the one of its start
  std::vector<std::unique_ptr<HoleSet>> holeSets_;
  int nextHoleSetNumber_ = 1;
  std::uint64_t firstAttempt_;
  int helperCount_;
  std::unique_ptr<HelperThreads> helpers_;  // made when a question first needs them
  std::uint64_t nodes_ = 0;
};

}  // namespace pegleap::solver
