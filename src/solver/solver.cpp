// The search behind the solver: iterative deepening on the target, depth-first below it.
#include "solver/solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "solver/bounds.hpp"
#include "solver/helper_threads.hpp"
#include "solver/moves.hpp"
#include "solver/shared_words.hpp"
#include "solver/stranded.hpp"
#include "solver/symmetry.hpp"
#include "solver/two_pegs.hpp"

namespace pegleap::solver {
namespace {

// Below this many jumps still to make, a subtree is cheaper to search again than to look up.
constexpr int kMemoFromJumps = 5;
// Every jump of a hole set has its own starting cell and direction.
constexpr int kMaxMoves = kCells * kDirections;
// A search for a line to one peg that takes long has most often gone wrong near the root, and
// everything it proved stays in the memo: so it is stopped after a number of positions (the
// solver's first attempt) and tried again with the jumps of the first plies shuffled, each
// attempt with four times the positions of the one before, the last one with no bound and the
// history's order. Measured over 100 questions of random play per board, it visits 26% fewer
// positions on the 37-hole board and 2-10% fewer on the large 33-hole ones; shuffling more
// plies lost on the 33-hole boards. Since the jumps are ordered by the last cells they leave
// open, a first attempt of 10,000 positions instead of 100,000 gives fewer questions over
// 128,000 positions on six seeds of the bench out of seven, and fewer over 2 M on all seven.
constexpr int kShuffledPlies = 3;
constexpr int kAttempts = 3;
constexpr std::uint64_t kAttemptSalt = 0x5851f42d4c957f2dULL;
// The helper threads shuffle the first plies each in their own way, with no attempts: each
// starts its line in another part of the tree, and what it proves there the others find in the
// memo instead of proving it again.
constexpr std::uint64_t kHelperSalt = 0x2545f4914f6cdd1dULL;

// The history of each jump is shared by the searches of all threads: a count that loses an
// increment now and then still orders the jumps as well.
std::uint64_t historyOf(const std::uint64_t& count) {
  return loadShared(count);
}
void addToHistory(std::uint64_t& count, std::uint64_t more) {
  storeShared(count, loadShared(count) + more);
}

struct Move {
  int from = 0;
  int direction = 0;
  Bitboard mask = 0;
};

// Jumps that need not be played from a position, per direction as the cells they start from.
// A jump whose three cells no jump since has touched still commutes with all of them: when the
// search has already proved that no line after it from an earlier position on the line reaches
// the target, every line that plays it here is one of those lines in another order (the sleep
// sets of partial-order reduction). Most positions that lines of independent jumps meet again
// are found this way without a visit; the last few jumps, which the memo does not keep, most of
// all.
using Asleep = std::array<Bitboard, kDirections>;

// The starting cells, per direction, of the jumps that touch any of `cells`.
Asleep touching(Bitboard cells) {
  Asleep touched{};
  for (int direction = 0; direction < kDirections; ++direction) {
    const int step = kStep[direction];
    touched[direction] = cells | shiftBy(cells, step) | shiftBy(cells, 2 * step);
  }
  return touched;
}

// A position's images under the symmetries of its hole set, padded with the position itself to
// eight, so that the least of them (the representative) takes a fixed loop the compiler unrolls.
using Images = std::array<Bitboard, kSymmetries>;

Bitboard least(const Images& images) {
  Bitboard best = images[0];
  for (int i = 1; i < kSymmetries; ++i) best = std::min(best, images[i]);
  return best;
}

Square squareOf(int index) {
  return {index % kSide, index / kSide};
}

int distanceToCentre(int index) {
  return std::abs(index % kSide - 3) + std::abs(index / kSide - 3);
}

}  // namespace

// What the search needs of one hole set, built the first time the hole set is asked about.
struct Solver::HoleSet {
  HoleSet(Bitboard holes, int number) : holes(holes), number(number), symmetries(holes) {
    for (int from = 0; from < kCells; ++from) {
      for (int direction = 0; direction < kDirections; ++direction) {
        if (jumpFits(holes, from, direction))
          moves.push_back({from, direction, jumpMask(from, direction)});
      }
    }
    // Jumps that bring a peg from far out nearer the middle come first: lines to one peg need
    // them, and on most boards a route is found on the first tries (measured against orders
    // that also weigh the peg jumped over: up to 40 times fewer positions to the first route).
    auto score = [](const Move& move) {
      const int to = move.from + 2 * kStep[move.direction];
      return distanceToCentre(move.from) - distanceToCentre(to);
    };
    std::stable_sort(moves.begin(), moves.end(),
                     [&](const Move& a, const Move& b) { return score(a) > score(b); });
    history.assign(moves.size(), 0);
    // A jump flips the same three cells in every image, mapped: the images of a position's
    // successors come from its own by one XOR each, instead of seven lookups per row.
    for (const Move& move : moves) {
      moveImages.push_back(imagesOf(move.mask));
      moveTouching.push_back(touching(move.mask));
    }
    moveNumber.fill(0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
      moveNumber[moves[i].from * kDirections + moves[i].direction] = static_cast<std::uint8_t>(i);
    }
  }

  Images imagesOf(Bitboard bits) const {
    Images images;
    images.fill(bits);
    for (int i = 1; i < symmetries.count(); ++i)
      images[i] = symmetries.map(symmetries.allowed(i), bits);
    return images;
  }

  const OnePegTest& onePegTest(int positionClass) {
    auto& test = onePegTests[positionClass];
    if (!test) test = std::make_unique<OnePegTest>(holes, positionClass);
    return *test;
  }

  const TwoPegTest& twoPegTest(int positionClass) {
    auto& test = twoPegTests[positionClass];
    if (!test) test = std::make_unique<TwoPegTest>(holes, positionClass);
    return *test;
  }

  std::size_t bytes() const {
    std::size_t total = sizeof(*this) + moves.size() * (sizeof(Move) + sizeof(std::uint64_t) +
                                                        sizeof(Images) + sizeof(Asleep));
    for (const auto& test : onePegTests) {
      if (test) total += test->bytes();
    }
    for (const auto& test : twoPegTests) {
      if (test) total += test->bytes();
    }
    return total;
  }

  Bitboard holes;
  int number;
  Symmetries symmetries;
  std::vector<Move> moves;
  std::vector<Images> moveImages;    // per move, its cells under each symmetry
  std::vector<Asleep> moveTouching;  // per move, the jumps that share a cell with it
  // The number in `moves` of the jump from each cell (cell * 4 + direction) that fits.
  std::array<std::uint8_t, kMaxMoves> moveNumber{};
  std::vector<std::uint64_t> history;  // per move, how often it led to the target
  std::array<std::unique_ptr<OnePegTest>, 16> onePegTests;
  std::array<std::unique_ptr<TwoPegTest>, 16> twoPegTests;
  // For the hole set: one for each start the solver has a book of (English and Blower share
  // their holes).
  std::vector<const OpeningBook*> books;
};

class Solver::Search {
 public:
  Search(Memo& memo, HoleSet& holeSet, const Limits& limits)
      : memo_(memo), holeSet_(holeSet), limits_(limits) {}
  ~Search() { countFresh(); }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Whether `target` pegs or fewer can be reached from `pegs`, `count` of them. False is also
  // what a stopped search gives back; stopped() tells the two apart.
  // With `onePeg` (target 1), `lastCells` holds the last cells that its pagodas still allow,
  // and totals(count) the pagodas' totals for `pegs`: the caller has worked both out, and only
  // calls when some last cell is left.
  // The jumps of `asleep` are left out: from an earlier position on the line they were proved
  // to lead nowhere, and none of the jumps since has touched their cells.
  // `known` is the memo slot of `pegs`'s representative under the symmetries, when the caller
  // has it; then the caller has also left the images of `pegs` in images_[count].
  bool reach(Bitboard pegs, int count, int target, const OnePegTest* onePeg,
             std::uint64_t lastCells, const Asleep& asleep, const Memo::Slot* known = nullptr) {
    if (++nodes_ % Solver::kCheckEvery == 0) checkLimits();
    if (stopped_) return false;
    if (count <= target) return true;

    const Bitboard holes = holeSet_.holes;
    std::array<Bitboard, kDirections> sources{};
    Bitboard any = 0;
    for (int direction = 0; direction < kDirections; ++direction) {
      sources[direction] = jumpSources(holes, pegs, direction);
      any |= sources[direction];
    }
    if (any == 0) return false;

    const bool remember = count - target >= kMemoFromJumps;
    Memo::Slot key{};
    if (remember) {
      if (known == nullptr) {
        images_[count] = holeSet_.imagesOf(pegs);
        key = memo_.slotOf(least(images_[count]), holeSet_.number);
      } else {
        key = *known;
      }
      const Bounds bounds = memo_.find(key);
      if (bounds.low > target) return false;
      if (bounds.high <= target) return true;
      // Pegs stranded for good are common once a line has gone wrong, and for targets past one,
      // where no pagoda helps, they settle subtrees that would be searched to the end (4-11%
      // fewer positions). For one peg the pagodas catch most of them, and the test cost more
      // time than it saved.
      const int least = target >= 2 ? leastPegsLeft(holes, pegs) : 0;
      if (least > target) {
        fresh_ += memo_.store(key, {least, 63}, 0) ? 1 : 0;
        return false;
      }
      // For two pegs the pagodas of single last pegs still bound the pair a line ends with: on
      // the 33- and 37-hole boards this cuts the positions visited in random play by 38%.
      // Tested at every position instead, it saved no positions (the memo's positions catch
      // the lines first) and cost time.
      if (twoPeg_ != nullptr && !twoPeg_->mayEndWithTwoPegs(pegs)) {
        fresh_ += memo_.store(key, {3, 63}, 0) ? 1 : 0;
        return false;
      }
    }
    for (int direction = 0; direction < kDirections; ++direction)
      sources[direction] &= ~asleep[direction];
    const std::uint64_t before = nodes_;
    // The open jumps, those that led to a reachable target most often first (the history
    // heuristic), the fixed order among equals.
    // Left uninitialised: only the first `size` are written and read, and clearing the whole
    // arrays at every position cost more than the rest of the ordering.
    std::array<std::uint8_t, kMaxMoves> order;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    int size = 0;
    auto& history = holeSet_.history;
    // The open jumps come from the set bits of the sources, not from a walk over every jump of
    // the hole set; the number of a jump in the fixed order breaks ties of the history.
    const bool shuffled = salt_ != 0 && rootCount_ - count < kShuffledPlies;
    // In a search for one peg, the jumps after which the pagodas leave the most last cells open
    // come first, the history among equals (or the shuffle, in the first plies of an attempt
    // tried again): a line is found sooner where more of them are still possible. Over seven
    // seeds of the bench, 20% fewer positions, and at most half as many on most; 7% fewer again
    // for the shuffled plies. The last cells each jump leaves are kept for the search after it.
    const bool byLastCells = onePeg != nullptr;
    std::array<std::uint64_t, kMaxMoves> rank;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::array<std::uint64_t, kMaxMoves>
        cellsAfter;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    constexpr std::uint64_t kMostHistory = (std::uint64_t{1} << 56) - 1;
    for (int direction = 0; direction < kDirections; ++direction) {
      for (Bitboard bits = sources[direction]; bits != 0; bits &= bits - 1) {
        const int from = std::countr_zero(bits);
        const int i = holeSet_.moveNumber[from * kDirections + direction];
        const std::uint64_t tie = shuffled ? scramble(salt_ ^ pegs ^ static_cast<std::uint64_t>(i))
                                           : historyOf(history[i]);
        if (byLastCells) {
          cellsAfter[i] = onePeg->afterJump(totals(count), from * kDirections + direction,
                                            lastCells, totals(count - 1));
          // The shuffle's low bits, or the history up to the most it can hold.
          rank[i] = static_cast<std::uint64_t>(std::popcount(cellsAfter[i])) << 56 |
                    (shuffled ? tie & kMostHistory : std::min(tie, kMostHistory));
        } else {
          rank[i] = tie;
        }
        int at = size++;
        while (at > 0 && (rank[order[at - 1]] < rank[i] ||
                          (rank[order[at - 1]] == rank[i] && order[at - 1] > i))) {
          order[at] = order[at - 1];
          --at;
        }
        order[at] = static_cast<std::uint8_t>(i);
      }
    }
    // The children's memo buckets are loaded all at once, while the first child is searched,
    // rather than one cache miss at a time.
    std::array<Memo::Slot, kMaxMoves> childKeys;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    const bool rememberChildren = count - 1 - target >= kMemoFromJumps;
    if (rememberChildren) {
      const Images& images = images_[count];
      for (int k = 0; k < size; ++k) {
        if (byLastCells && cellsAfter[order[k]] == 0) continue;
        const Images& flips = holeSet_.moveImages[order[k]];
        Bitboard best = images[0] ^ flips[0];
        for (int i = 1; i < kSymmetries; ++i) best = std::min(best, images[i] ^ flips[i]);
        childKeys[k] = memo_.slotOf(best, holeSet_.number);
        memo_.prefetch(childKeys[k]);
      }
    }
    // The jumps proved to lead nowhere from here: those asleep already, and the ones tried.
    Asleep tried = asleep;
    for (int k = 0; k < size; ++k) {
      const Move& move = holeSet_.moves[order[k]];
      std::uint64_t nextCells = 0;
      if (onePeg != nullptr) {
        // Worked out again where the order already did: the totals after the jump are what
        // the search after it reads, and the order's were overwritten by the next jump's.
        const std::uint64_t candidates = byLastCells ? cellsAfter[order[k]] : lastCells;
        if (candidates != 0) {
          nextCells = onePeg->afterJump(totals(count), move.from * kDirections + move.direction,
                                        candidates, totals(count - 1));
        }
        if (nextCells == 0) {
          tried[move.direction] |= Bitboard{1} << move.from;
          continue;
        }
      }
      const Asleep& touched = holeSet_.moveTouching[order[k]];
      Asleep next;  // NOLINT(cppcoreguidelines-pro-type-member-init)
      for (int d = 0; d < kDirections; ++d) next[d] = tried[d] & ~touched[d];
      if (rememberChildren) {
        const Images& flips = holeSet_.moveImages[order[k]];
        for (int i = 0; i < kSymmetries; ++i) images_[count - 1][i] = images_[count][i] ^ flips[i];
      }
      if (reach(pegs ^ move.mask, count - 1, target, onePeg, nextCells, next,
                rememberChildren ? &childKeys[k] : nullptr)) {
        addToHistory(history[order[k]], std::uint64_t{1} << std::min(count - target, 40));
        if (remember) fresh_ += memo_.store(key, {0, target}, work(before)) ? 1 : 0;
        return true;
      }
      if (stopped_) return false;
      tried[move.direction] |= Bitboard{1} << move.from;
    }
    if (remember) fresh_ += memo_.store(key, {target + 1, 63}, work(before)) ? 1 : 0;
    return false;
  }

  // The first jump from `pegs` after which `target` pegs can still be reached, if any.
  std::optional<Move> firstMoveReaching(Bitboard pegs, int count, int target,
                                        const OnePegTest* onePeg) {
    std::uint64_t lastCells = 0;
    if (onePeg != nullptr) {
      pagodaCount_ = static_cast<std::size_t>(onePeg->pagodas());
      totals_.resize((kCells + 1) * pagodaCount_);
      onePeg->totalsOf(pegs, totals(count));
      lastCells = onePeg->possibleTargets(pegs, onePeg->allTargets());
    }
    rootCount_ = count;
    std::vector<Move> moves;
    for (const Move& move : holeSet_.moves) {
      if ((jumpSources(holeSet_.holes, pegs, move.direction) >> move.from & 1) != 0)
        moves.push_back(move);
    }
    if (salt_ != 0) {
      std::stable_sort(moves.begin(), moves.end(), [&](const Move& a, const Move& b) {
        return scramble(salt_ ^ a.mask) > scramble(salt_ ^ b.mask);
      });
    }
    Asleep tried{};
    for (const Move& move : moves) {
      // Between the root's jumps the search holds no memo slot: the one place a long search can
      // let the memo grow.
      countFresh();
      if (memo_.crowded()) {
        if (grow_) {
          grow_();
        } else {
          memo_.growIfCrowded();
        }
      }
      std::uint64_t nextCells = 0;
      if (onePeg != nullptr) {
        nextCells = onePeg->afterJump(totals(count), move.from * kDirections + move.direction,
                                      lastCells, totals(count - 1));
        if (nextCells == 0) {
          tried[move.direction] |= Bitboard{1} << move.from;
          continue;
        }
      }
      const Asleep touched = touching(move.mask);
      Asleep next{};
      for (int d = 0; d < kDirections; ++d) next[d] = tried[d] & ~touched[d];
      if (reach(pegs ^ move.mask, count - 1, target, onePeg, nextCells, next)) return move;
      if (stopped_) break;
      tried[move.direction] |= Bitboard{1} << move.from;
    }
    return std::nullopt;
  }

  // The next attempt: `salt` 0 orders jumps by their history, another value shuffles them near
  // the root; the attempt stops after `budget` more positions, leaving outOfBudget() set.
  void startAttempt(std::uint64_t salt, std::uint64_t budget) {
    salt_ = salt;
    budget_ = budget == UINT64_MAX ? UINT64_MAX : nodes_ + budget;
    stopped_ = false;
    outOfBudget_ = false;
  }
  // The pagoda test for a search for two pegs, or none.
  void useTwoPegTest(const TwoPegTest* test) { twoPeg_ = test; }
  // Flags raised by other threads that stop the search too, besides the limits' own.
  void alsoStopOn(const std::atomic<bool>* first, const std::atomic<bool>* second = nullptr) {
    alsoStop_ = {first, second};
  }
  // What grows the memo when it is crowded, instead of growing it in place: with other threads
  // searching, they must be stopped first.
  void growWith(std::function<void()> grow) { grow_ = std::move(grow); }
  bool outOfBudget() const { return outOfBudget_; }
  bool stopped() const { return stopped_; }
  std::uint64_t nodes() const { return nodes_; }

 private:
  // The pagoda totals of the position on the current line that has `count` pegs.
  std::int32_t* totals(int count) {
    return totals_.data() + static_cast<std::size_t>(count) * pagodaCount_;
  }

  int work(std::uint64_t before) const { return static_cast<int>(std::bit_width(nodes_ - before)); }

  // Adds the memo's entries this search made since the last count to the memo's own count.
  void countFresh() {
    memo_.countNew(fresh_);
    fresh_ = 0;
  }

  void checkLimits() {
    countFresh();
    if (limits_.cancel != nullptr && limits_.cancel->load(std::memory_order_relaxed)) {
      stopped_ = true;
    }
    for (const std::atomic<bool>* flag : alsoStop_) {
      if (flag != nullptr && flag->load(std::memory_order_relaxed)) stopped_ = true;
    }
    if (nodes_ >= limits_.nodes) stopped_ = true;
    if (limits_.deadline && std::chrono::steady_clock::now() >= *limits_.deadline) stopped_ = true;
    if (!stopped_ && nodes_ >= budget_) stopped_ = outOfBudget_ = true;
  }

  static std::uint64_t scramble(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x9e3779b97f4a7c15ULL;
    x ^= x >> 29;
    x *= 0xbf58476d1ce4e5b9ULL;
    return x ^ (x >> 32);
  }

  Memo& memo_;
  HoleSet& holeSet_;
  const Limits& limits_;
  std::uint64_t nodes_ = 0;
  std::size_t fresh_ = 0;  // new memo entries not counted in the memo's own count yet
  bool stopped_ = false;
  bool outOfBudget_ = false;
  std::uint64_t salt_ = 0;
  std::uint64_t budget_ = UINT64_MAX;
  int rootCount_ = 0;
  const TwoPegTest* twoPeg_ = nullptr;
  std::array<const std::atomic<bool>*, 2> alsoStop_{};
  std::function<void()> grow_;
  std::vector<std::int32_t> totals_;
  std::size_t pagodaCount_ = 0;
  // images_[count]: the images of the position with `count` pegs on the current line, kept
  // where the memo is asked about its successors.
  std::array<Images, kCells + 1> images_{};
};

Solver::Solver(std::size_t memoBytes, std::uint64_t firstAttempt, int helpers)
    : memo_(memoBytes), firstAttempt_(firstAttempt), helperCount_(std::max(helpers, 0)) {}

Solver::~Solver() = default;

Solver::HoleSet& Solver::holeSet(Bitboard holes) {
  for (auto& known : holeSets_) {
    if (known->holes == holes) return *known;
  }
  // The memo keys hole sets by number in 8 bits; should a program ever meet that many, the
  // memo starts afresh rather than mix them up.
  if (nextHoleSetNumber_ >= (1 << Memo::kHoleSetBits)) {
    memo_.clear();
    holeSets_.clear();
    nextHoleSetNumber_ = 1;
  }
  holeSets_.push_back(std::make_unique<HoleSet>(holes, nextHoleSetNumber_++));
  holeSets_.back()->books = booksFor(holes);
  return *holeSets_.back();
}

void Solver::useBooks(Books books) {
  books_ = std::move(books);
  replacing_.clear();
  for (auto& set : holeSets_) set->books = booksFor(set->holes);
}

void Solver::useBook(std::shared_ptr<const OpeningBook> book) {
  std::erase_if(replacing_, [&](const auto& given) { return given->start() == book->start(); });
  replacing_.push_back(std::move(book));
  for (auto& set : holeSets_) set->books = booksFor(set->holes);
}

// A built-in book is read when its hole set is first met, on the searching thread: reading it
// takes some milliseconds, which a frame of the game's thread cannot spare. A book given one by
// one takes the place of the one of the same start.
std::vector<const OpeningBook*> Solver::booksFor(Bitboard holes) {
  std::vector<const OpeningBook*> found;
  for (const auto& book : replacing_) {
    if (book->holes() == holes) found.push_back(book.get());
  }
  const auto add = [&](const std::shared_ptr<const OpeningBook>& book) {
    const bool replaced = std::any_of(found.begin(), found.end(), [&](const OpeningBook* given) {
      return given->start() == book->start();
    });
    if (!replaced) found.push_back(book.get());
  };
  for (const auto& book : books_ ? *books_ : builtInBooks(holes)) {
    if (book->holes() == holes) add(book);
  }
  return found;
}

// The book's hint: for its deepest positions the jump it gives, from the least image, which leads
// to an image of the jump to make here; for the others the first jump, in the hole set's order,
// to a position with the same fewest pegs. None if the book holds no hint for the position.
std::optional<Answer> Solver::answerFromBook(const HoleSet& set, const OpeningBook& book,
                                             Bitboard pegs, std::size_t at) const {
  const int fewest = book.code(at);
  std::optional<Bitboard> wanted;
  if (book.deepest(at)) {
    const Position image{set.holes, book.key(at)};
    const std::vector<Jump> jumps = image.jumps();
    const auto hint = static_cast<std::size_t>(book.hint(at));
    if (hint >= jumps.size()) return std::nullopt;
    wanted = set.symmetries.canonical(image.after(jumps[hint]).pegs);
  }
  for (const Move& move : set.moves) {
    if ((jumpSources(set.holes, pegs, move.direction) >> move.from & 1) == 0) continue;
    const Bitboard after = set.symmetries.canonical(pegs ^ move.mask);
    if (wanted ? after != *wanted : book.fewestPegs(after) != fewest) continue;
    const int over = move.from + kStep[move.direction];
    return Answer{
        fewest, Jump{squareOf(move.from), squareOf(over), squareOf(over + kStep[move.direction])}};
  }
  return std::nullopt;
}

// One jump past a book, a position has at least the fewest pegs of any position of the book it
// comes from (those take the least of their successors): on a line that kept its value a search
// needs not rule out fewer pegs again, often the hardest part of the question.
int Solver::leastAfterTheBooks(const HoleSet& set, Bitboard pegs) const {
  int least = 0;
  for (const OpeningBook* book : set.books) {
    if (std::popcount(pegs) != book->start().pegCount() - book->jumps() - 1) continue;
    for (int direction = 0; direction < kDirections; ++direction) {
      for (Bitboard bits = backJumpSources(set.holes, pegs, direction); bits != 0;
           bits &= bits - 1) {
        const Bitboard before =
            set.symmetries.canonical(pegs ^ jumpMask(std::countr_zero(bits), direction));
        if (const std::optional<std::size_t> at = book->find(before)) {
          least =
              std::max(least, book->code(*at) == 0 ? OpeningBook::kMostValue + 1 : book->code(*at));
        }
      }
    }
  }
  return least;
}

Answer Solver::solve(const Position& position) {
  return *solve(position, Limits{});
}

std::optional<Answer> Solver::solve(const Position& position, const Limits& limits) {
  nodes_ = 0;
  const Bitboard holes = position.holes & kLattice;
  const Bitboard pegs = position.pegs & holes;
  const int count = std::popcount(pegs);
  if (!anyJump(holes, pegs)) return Answer{count, std::nullopt};

  HoleSet& set = holeSet(holes);
  const int positionClass = solver::positionClass(pegs);
  const OnePegTest& onePeg = set.onePegTest(positionClass);
  int least = std::max(classAllowsOnePeg(positionClass) && onePeg.anyTarget() ? 1 : 2,
                       leastPegsLeft(holes, pegs));
  const Bitboard key = set.symmetries.canonical(pegs);
  // The book's value is exact: its hint is in the book too, or else the search looks for that
  // many pegs straight away, with nothing fewer to rule out first. One jump past the book, it
  // still rules out fewer pegs than the position came from. (A jump is open, so count - 1 pegs
  // are always reachable: no bound goes past that.)
  bool inABook = false;
  for (const OpeningBook* book : set.books) {
    const std::optional<std::size_t> at = book->find(key);
    if (!at) continue;
    inABook = true;
    if (book->code(*at) == 0) break;
    if (std::optional<Answer> answer = answerFromBook(set, *book, pegs, *at)) return answer;
    least = std::min(book->code(*at), count - 1);
    break;
  }
  if (!inABook && !set.books.empty()) {
    least = std::min(std::max(least, leastAfterTheBooks(set, pegs)), count - 1);
  }

  for (int target = std::max(least, memo_.find(key, set.number).low); target < count; ++target) {
    const TwoPegTest& twoPeg = set.twoPegTest(positionClass);
    const Question question{set,
                            pegs,
                            count,
                            target,
                            target == 1 ? &onePeg : nullptr,
                            target == 2 && !twoPeg.empty() ? &twoPeg : nullptr};
    const Outcome outcome = settle(question, limits);
    if (!outcome.finished) return std::nullopt;
    if (outcome.reached) {
      memo_.store(key, set.number, {target, target}, static_cast<int>(std::bit_width(nodes_)));
      const int over = outcome.from + kStep[outcome.direction];
      return Answer{target, Jump{squareOf(outcome.from), squareOf(over),
                                 squareOf(over + kStep[outcome.direction])}};
    }
    memo_.store(key, set.number, {target + 1, 63}, static_cast<int>(std::bit_width(nodes_)));
  }
  // A jump is open, so count - 1 pegs are always reachable: the loop never ends here.
  return std::nullopt;
}

// One question of the deepening: a jump after which `target` pegs can be reached, or none.
// Alone, a search for one peg makes its attempts one after the other. One that outlasts the first
// attempt is hard, and then the helper threads search it too, each in its own order, all of them
// sharing the memo; the first to finish answers and the others stop.
Solver::Outcome Solver::settle(const Question& question, const Limits& limits) {
  Search search(memo_, question.set, limits);
  search.useTwoPegTest(question.twoPeg);
  auto attempt = [&](int number, std::uint64_t budget) {
    const bool last = question.target != 1 || number == kAttempts;
    search.startAttempt(last ? 0 : static_cast<std::uint64_t>(number) * kAttemptSalt,
                        last ? budget : firstAttempt_ << (2 * number));
    return search.firstMoveReaching(question.pegs, question.count, question.target,
                                    question.onePeg);
  };
  auto outcome = [](const std::optional<Move>& move) {
    return move ? Outcome{true, true, move->from, move->direction} : Outcome{true, false, 0, 0};
  };

  // The first attempt alone: most questions end within it, sooner than threads could be woken.
  const bool helped = helperCount_ > 0;
  std::optional<Move> move = attempt(0, helped ? firstAttempt_ : UINT64_MAX);
  for (int number = 1; search.outOfBudget() && !helped; ++number)
    move = attempt(number, UINT64_MAX);
  if (!search.outOfBudget()) {
    nodes_ += search.nodes();
    return search.stopped() ? Outcome{} : outcome(move);
  }

  if (!helpers_) helpers_ = std::make_unique<HelperThreads>(helperCount_);
  std::atomic<bool> over{false};   // some thread has finished: the others stop
  std::atomic<bool> pause{false};  // the helpers stop for the memo to grow
  std::mutex lock;                 // guards what follows
  Outcome found;
  std::uint64_t helperNodes = 0;
  const HelperThreads::Task help = [&](int helper) {
    if (over.load(std::memory_order_relaxed)) return;  // woken after the question was settled
    const Limits theirs{limits.cancel, UINT64_MAX, limits.deadline};
    Search mine(memo_, question.set, theirs);
    mine.useTwoPegTest(question.twoPeg);
    mine.alsoStopOn(&over, &pause);
    mine.growWith([] {});  // only the caller's thread grows the memo
    mine.startAttempt(kHelperSalt * static_cast<std::uint64_t>(helper + 1), UINT64_MAX);
    const std::optional<Move> reaching =
        mine.firstMoveReaching(question.pegs, question.count, question.target, question.onePeg);
    const std::lock_guard<std::mutex> hold(lock);
    helperNodes += mine.nodes();
    if (!mine.stopped() && !found.finished) {
      found = outcome(reaching);
      over.store(true, std::memory_order_relaxed);
    }
  };
  search.alsoStopOn(&over);
  // The memo grows only while no other thread holds a place in it: the helpers are stopped, and
  // start again on the same question once it has grown, finding in the memo all they proved.
  search.growWith([&] {
    pause.store(true, std::memory_order_relaxed);
    helpers_->wait();
    memo_.growIfCrowded();
    pause.store(false, std::memory_order_relaxed);
    if (!over.load(std::memory_order_relaxed)) helpers_->start(help);
  });
  helpers_->start(help);
  for (int number = 1;; ++number) {
    move = attempt(number, UINT64_MAX);
    if (!search.outOfBudget()) break;
  }
  {
    const std::lock_guard<std::mutex> hold(lock);
    if (!search.stopped() && !found.finished) found = outcome(move);
  }
  over.store(true, std::memory_order_relaxed);
  helpers_->wait();
  nodes_ += search.nodes() + helperNodes;
  return found;
}

std::size_t Solver::tableBytes() const {
  std::size_t total = memo_.bytes();
  for (const auto& set : holeSets_) {
    total += set->bytes();
    for (const OpeningBook* book : set->books) total += book->bytes();
  }
  return total;
}

void Solver::clearMemo() {
  memo_.clear();
}

}  // namespace pegleap::solver
