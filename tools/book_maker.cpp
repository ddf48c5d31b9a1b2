// The deepest positions searched in parallel, the rest filled in towards the start.
#include "book_maker.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <thread>

#include "solver/early_positions.hpp"
#include "solver/moves.hpp"
#include "solver/solver.hpp"
#include "solver/symmetry.hpp"

namespace pegleap::tools {
namespace {

using solver::Bitboard;

// Neighbours in the sorted order share most of their pegs, and so much of their search: a
// thread takes them a run at a time, for its memo to serve the run.
constexpr std::size_t kRun = 64;

void searchDeepest(const BookContents& book, Bitboard holes, int deepestPegs, int threads,
                   std::size_t memoBytes, std::vector<int>& fewest, std::vector<int>& hints,
                   const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<std::size_t> deepest;
  for (std::size_t i = 0; i < book.keys.size(); ++i) {
    if (std::popcount(book.keys[i]) == deepestPegs) deepest.push_back(i);
  }
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex reporting;
  auto work = [&] {
    // Without books: a book is never made from another one.
    solver::Solver solver(memoBytes, solver::Solver::kFirstAttempt, 0);
    solver.useBooks({});
    for (;;) {
      const std::size_t first = next.fetch_add(kRun);
      if (first >= deepest.size()) return;
      const std::size_t last = std::min(first + kRun, deepest.size());
      for (std::size_t k = first; k < last; ++k) {
        const std::size_t i = deepest[k];
        const solver::Position position{holes, book.keys[i]};
        const solver::Answer answer = solver.solve(position);
        fewest[i] = answer.fewestPegs;
        if (answer.hint) {
          const std::vector<solver::Jump> jumps = position.jumps();
          hints[i] =
              static_cast<int>(std::find(jumps.begin(), jumps.end(), *answer.hint) - jumps.begin());
        }
      }
      const std::size_t now = done.fetch_add(last - first) + (last - first);
      const std::lock_guard<std::mutex> hold(reporting);
      progress(now, deepest.size());
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace

BookContents makeBook(const solver::Position& start, int jumps, int threads, std::size_t memoBytes,
                      const std::function<void(std::size_t, std::size_t)>& progress) {
  BookContents book;
  book.keys = solver::positionsWithinJumps(start, jumps);
  const Bitboard holes = start.holes & solver::kLattice;
  const int deepestPegs = std::popcount(start.pegs & holes) - jumps;
  std::vector<int> fewest(book.keys.size(), 0);
  book.hints.assign(book.keys.size(), -1);
  searchDeepest(book, holes, deepestPegs, std::max(threads, 1), memoBytes, fewest, book.hints,
                progress);

  // Towards the start, one peg count at a time: a position's successors all lie one jump
  // deeper, and so are known already.
  const solver::Symmetries symmetries(holes);
  for (int pegs = deepestPegs + 1; pegs <= deepestPegs + jumps; ++pegs) {
    for (std::size_t i = 0; i < book.keys.size(); ++i) {
      if (std::popcount(book.keys[i]) != pegs) continue;
      int least = pegs;  // with no jump left, the pegs stay
      for (int direction = 0; direction < solver::kDirections; ++direction) {
        for (Bitboard bits = solver::jumpSources(holes, book.keys[i], direction); bits != 0;
             bits &= bits - 1) {
          const Bitboard after = symmetries.canonical(
              book.keys[i] ^ solver::jumpMask(std::countr_zero(bits), direction));
          const auto at = std::lower_bound(book.keys.begin(), book.keys.end(), after);
          least = std::min(least, fewest[static_cast<std::size_t>(at - book.keys.begin())]);
        }
      }
      fewest[i] = least;
    }
  }
  book.fewest = std::move(fewest);
  return book;
}

}  // namespace pegleap::tools
