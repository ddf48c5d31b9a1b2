// The solver service: a worker thread with a cancel flag, or slices of the caller's frames.
#include "solver/solver_service.hpp"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#ifndef PEGLEAP_SOLVER_NO_THREADS
#include <condition_variable>
#include <thread>
#endif

namespace pegleap::solver {

namespace {

RemoteSearch* remoteSearch = nullptr;  // the frontend's, if it has one

// How many answers are kept to be given again: the questions of the last moves and the
// positions after their jumps, along the best line too.
constexpr std::size_t kBookSize = 256;
// How many jumps along the best line the worker may look ahead beyond the next one.
constexpr int kLineDepth = 8;
// How long the worker may search ahead after each answer.
constexpr std::chrono::milliseconds kLookAheadTime{2000};

}  // namespace

// The question being searched and the last answer. The lock guards everything but the solver,
// which only the searching thread touches, and is held for a few instructions at a time.
struct SolverService::State {
  // In slices the search stays on the caller's thread: a frame's slice is too short to wake others.
  State(Mode mode, std::size_t memoBytes, int helpers, std::optional<Books> books)
      : mode(mode),
        remote(mode == Mode::Remote ? remoteSearch : nullptr),
        solver(memoBytes, Solver::kFirstAttempt, mode == Mode::Worker ? helpers : 0),
        openingBooks(std::move(books)) {
    if (openingBooks) solver.useBooks(*openingBooks);
  }

  // The book the solver answers from for the positions of `start`'s game, once the books given
  // are in use; none if it has none.
  std::shared_ptr<const OpeningBook> bookInUse(const Position& start) const {
    for (auto later = laterBooks.rbegin(); later != laterBooks.rend(); ++later) {
      if ((*later)->start() == start) return *later;
    }
    for (const auto& opening : openingBooks ? *openingBooks : builtInBooks(start.holes)) {
      if (opening->start() == start) return opening;
    }
    return nullptr;
  }
  // On the searching thread, holding the lock, before a search: the books given since the last.
  void takeLaterBooks() {
    for (; laterBooksUsed < laterBooks.size(); ++laterBooksUsed) {
      solver.useBook(laterBooks[laterBooksUsed]);
    }
  }

  // A remote search that has failed leaves its questions to slices from then on.
  void checkRemote() {
    if (mode == Mode::Remote && remote->failed()) mode = Mode::Stepped;
  }

  bool questionOpen() const { return asked != answered && asked != 0; }

  // Takes the open question, if any, for a search to start on it.
  bool takeQuestion(Ticket& ticket, Position& position) {
    if (!questionOpen()) return false;
    ticket = asked;
    position = question;
    cancel.store(false, std::memory_order_relaxed);
    return true;
  }

  // Keeps an answer unless a newer question was asked while it was searched.
  void keep(Ticket ticket, const Answer& found) {
    if (ticket != asked) return;
    answered = ticket;
    answer = found;
  }

  // Exact answers already found, for positions asked about before (an undo goes back to one) or
  // searched ahead: each was proved, so it is given again without a search. The book keeps the
  // ones used last: one that is found again moves to its end.
  std::optional<Answer> known(const Position& position) {
    const auto entry = std::find_if(book.begin(), book.end(),
                                    [&](const auto& kept) { return kept.first == position; });
    if (entry == book.end()) return std::nullopt;
    std::rotate(entry, entry + 1, book.end());
    return book.back().second;
  }
  void remember(const Position& position, const Answer& found) {
    if (known(position)) return;
    if (book.size() == kBookSize) book.erase(book.begin());
    book.emplace_back(position, found);
  }

  // While the player looks at the position just answered, the positions after each of its jumps
  // are searched, so that the answer after the jump they make is there at once. The hard ones
  // (a proof that one peg can no longer be reached, on the largest boards) take up to a second or
  // two; the time for them all is bounded, so a player who waits a long time costs no more.
  // The jumps are taken in their fixed order. (Turns of growing budgets, so that the easy ones
  // come first and the hard ones share the time, answered no more of the questions after them.)
  void lookAheadFrom(const Position& position) {
    ahead.clear();
    queueJumpsFrom(position);
    line = position;
    lineDepth = 0;
    aheadUntil = std::chrono::steady_clock::now() + kLookAheadTime;
    followTheLine();
  }
  // The position after the hint's jump goes first: the one a player who takes the hints asks
  // about next, and the hardest to find searched in time when the others are hard too.
  void queueJumpsFrom(const Position& position) {
    const std::optional<Answer> answer = known(position);
    const std::optional<Jump> hint = answer ? answer->hint : std::nullopt;
    if (hint && !known(position.after(*hint))) ahead.push_back(position.after(*hint));
    for (const Jump& jump : position.jumps()) {
      const Position next = position.after(jump);
      if (jump != hint && !known(next)) ahead.push_back(next);
    }
  }
  // Once every position after the next jump is known, and time is left, the positions one jump
  // further along the best line are searched: a player who takes the hints follows it. Inside an
  // opening book every answer is known at once, so the worker walks down the line to the first
  // positions past the book, the hardest of a game, before the player gets there.
  void followTheLine() {
    while (ahead.empty() && lineDepth < kLineDepth &&
           std::chrono::steady_clock::now() < aheadUntil) {
      const std::optional<Answer> found = known(line);
      if (!found || !found->hint) return;
      line = line.after(*found->hint);
      ++lineDepth;
      queueJumpsFrom(line);
    }
  }

  // Answers the question just taken from the book, if it is there, and looks ahead from it.
  bool answerFromBook(Ticket ticket, const Position& position) {
    const std::optional<Answer> found = known(position);
    if (!found) return false;
    ++answeredFromBook;
    keep(ticket, *found);
    lookAheadFrom(position);
    return true;
  }
  // Keeps what the search of a question found, and looks ahead from it if it is still the one
  // asked.
  void answerFound(Ticket ticket, const Position& position, const Answer& found) {
    remember(position, found);
    keep(ticket, found);
    if (ticket == answered) lookAheadFrom(position);
  }

  // Takes the next position to search ahead, for a search to start on it.
  std::optional<Position> takeAhead() {
    if (ahead.empty()) return std::nullopt;
    const Position next = ahead.front();
    ahead.pop_front();
    cancel.store(false, std::memory_order_relaxed);
    searchingAhead = true;
    return next;
  }
  // Keeps what a search ahead found; once the time for looking ahead is spent, the rest is
  // dropped.
  void aheadDone(const Position& position, const std::optional<Answer>& found) {
    searchingAhead = false;
    if (found) {
      remember(position, *found);
    } else if (std::chrono::steady_clock::now() >= aheadUntil) {
      ahead.clear();
    }
    followTheLine();
  }

  Mode mode;
  RemoteSearch* const remote;
  Solver solver;
  const std::optional<Books> openingBooks;  // none: the built-in ones
  Books laterBooks;                         // given since, one by one; the last one counts
  std::size_t laterBooksUsed = 0;           // of those, the ones the solver has
  std::uint64_t lastSlicePositions = 0;
  mutable std::mutex lock;
  Ticket asked = 0;     // the newest question's ticket; 0 before the first
  Ticket answered = 0;  // the ticket the answer belongs to
  Position question;
  Answer answer;
  std::atomic<bool> cancel{false};
  std::vector<std::pair<Position, Answer>> book;  // the one used last at the end
  std::deque<Position> ahead;                     // positions still to search ahead, the next first
  Position line;      // on the best line from the last answer: the jumps from it are queued
  int lineDepth = 0;  // its jumps from the last answer
  bool searchingAhead = false;
  std::chrono::steady_clock::time_point aheadUntil;
  std::uint64_t answeredFromBook = 0;

#ifndef PEGLEAP_SOLVER_NO_THREADS
  std::condition_variable wake;
  bool closing = false;
  std::thread worker;

  // Searches the open question; with none, a position ahead of the last answer.
  void work() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      wake.wait(hold, [&] { return closing || questionOpen() || !ahead.empty(); });
      if (closing) return;
      takeLaterBooks();
      Ticket ticket = 0;
      Position position;
      if (takeQuestion(ticket, position)) {
        if (answerFromBook(ticket, position)) continue;
        hold.unlock();
        Limits limits;
        limits.cancel = &cancel;
        const std::optional<Answer> found = solver.solve(position, limits);
        hold.lock();
        if (found) answerFound(ticket, position, *found);
        continue;
      }
      // No question is open: search the next position ahead, until a question comes (submit
      // raises the flag) or the time for looking ahead after the last answer is spent.
      const Position next = *takeAhead();
      hold.unlock();
      Limits limits;
      limits.cancel = &cancel;
      limits.deadline = aheadUntil;
      const std::optional<Answer> found = solver.solve(next, limits);
      hold.lock();
      aheadDone(next, found);
    }
  }

#endif
};

void SolverService::useRemoteSearch(RemoteSearch* remote) {
  remoteSearch = remote;
}

SolverService::Mode SolverService::defaultMode() {
  if (remoteSearch != nullptr) return Mode::Remote;
#ifdef PEGLEAP_SOLVER_NO_THREADS
  return Mode::Stepped;
#else
  return Mode::Worker;
#endif
}

namespace {

// A build without threads serves a service in slices where a worker was asked for, and so does
// one without a remote search where that was.
SolverService::Mode availableMode(SolverService::Mode wanted) {
  if (wanted == SolverService::Mode::Remote && remoteSearch == nullptr) {
    wanted = SolverService::Mode::Worker;
  }
#ifdef PEGLEAP_SOLVER_NO_THREADS
  if (wanted == SolverService::Mode::Worker) return SolverService::Mode::Stepped;
#endif
  return wanted;
}

}  // namespace

SolverService::SolverService(Mode mode, std::size_t memoBytes, int helpers,
                             std::optional<Books> books)
    : state_(std::make_unique<State>(availableMode(mode), memoBytes, helpers, std::move(books))) {
#ifndef PEGLEAP_SOLVER_NO_THREADS
  if (state_->mode == Mode::Worker) {
    state_->worker = std::thread([state = state_.get()] { state->work(); });
  }
#endif
}

SolverService::~SolverService() {
#ifndef PEGLEAP_SOLVER_NO_THREADS
  if (state_->worker.joinable()) {
    {
      const std::lock_guard<std::mutex> hold(state_->lock);
      state_->closing = true;
      state_->cancel.store(true, std::memory_order_relaxed);
    }
    state_->wake.notify_one();
    state_->worker.join();
  }
#endif
}

SolverService::Mode SolverService::mode() const {
  const std::lock_guard<std::mutex> hold(state_->lock);
  state_->checkRemote();
  return state_->mode;
}

SolverService::Ticket SolverService::submit(const Position& position) {
  Ticket ticket = 0;
  {
    const std::lock_guard<std::mutex> hold(state_->lock);
    ticket = ++state_->asked;
    state_->question = position;
    state_->cancel.store(true, std::memory_order_relaxed);
    state_->checkRemote();
    if (state_->mode == Mode::Remote) state_->remote->ask(ticket, position);
  }
#ifndef PEGLEAP_SOLVER_NO_THREADS
  state_->wake.notify_one();
#endif
  return ticket;
}

void SolverService::withdraw() {
  const std::lock_guard<std::mutex> hold(state_->lock);
  // A ticket nobody holds, taken as answered, stands for "no question": the search under way is
  // cancelled, its answer is not kept, and there is nothing to take up next.
  state_->answered = ++state_->asked;
  state_->cancel.store(true, std::memory_order_relaxed);
  if (state_->mode == Mode::Remote) state_->remote->withdraw();
  // The board was left: nothing is searched ahead of it any more.
  state_->ahead.clear();
  state_->lineDepth = kLineDepth;
}

bool SolverService::useBook(std::shared_ptr<const OpeningBook> book) {
  const std::lock_guard<std::mutex> hold(state_->lock);
  if (!book || !book->extends(state_->bookInUse(book->start()).get())) return false;
  state_->laterBooks.push_back(std::move(book));
  return true;
}

SolverService::Reply SolverService::poll(Ticket ticket) const {
  // The worker holds the lock only between two searches; should it hold it now, the answer is
  // not ready yet as far as this frame is concerned.
  std::unique_lock<std::mutex> hold(state_->lock, std::try_to_lock);
  if (!hold.owns_lock()) return {};
  if (ticket != state_->asked) return {Reply::Status::Superseded, {}};
  if (ticket == state_->answered) return {Reply::Status::Ready, state_->answer};
  state_->checkRemote();
  if (state_->mode == Mode::Remote) {
    if (const std::optional<Answer> found = state_->remote->answerFor(ticket)) {
      state_->keep(ticket, *found);
      return {Reply::Status::Ready, *found};
    }
  }
  return {};
}

bool SolverService::busy() const {
  const std::lock_guard<std::mutex> hold(state_->lock);
  return state_->questionOpen() || !state_->ahead.empty() || state_->searchingAhead;
}

std::uint64_t SolverService::lastSlicePositions() const {
  const std::lock_guard<std::mutex> hold(state_->lock);
  return state_->lastSlicePositions;
}

std::uint64_t SolverService::answeredAtOnce() const {
  const std::lock_guard<std::mutex> hold(state_->lock);
  return state_->answeredFromBook;
}

// A slice searches the open question; with none, it searches ahead of the last answer as the
// worker does, so the caller gives slices while busy() says so.
void SolverService::step(std::chrono::microseconds budget) {
  {
    const std::lock_guard<std::mutex> hold(state_->lock);
    state_->checkRemote();
    if (state_->mode != Mode::Stepped) return;
  }
  const auto until = std::chrono::steady_clock::now() + budget;
  Ticket ticket = 0;
  Position position;
  std::optional<Position> next;
  std::chrono::steady_clock::time_point aheadUntil;
  {
    const std::lock_guard<std::mutex> hold(state_->lock);
    aheadUntil = state_->aheadUntil;
    state_->takeLaterBooks();
    if (!state_->takeQuestion(ticket, position)) {
      next = state_->takeAhead();
      if (!next) return;
    } else if (state_->answerFromBook(ticket, position)) {
      return;
    }
  }
  Limits limits;
  if (next) {
    limits.deadline = std::min(until, aheadUntil);
    const std::optional<Answer> found = state_->solver.solve(*next, limits);
    const std::lock_guard<std::mutex> hold(state_->lock);
    state_->lastSlicePositions = state_->solver.nodes();
    // Cut by the slice: it is searched again in the next one, from where the memo says it was.
    if (!found && std::chrono::steady_clock::now() < aheadUntil) {
      state_->ahead.push_front(*next);
      state_->searchingAhead = false;
      return;
    }
    state_->aheadDone(*next, found);
    return;
  }
  limits.deadline = until;
  const std::optional<Answer> found = state_->solver.solve(position, limits);
  const std::lock_guard<std::mutex> hold(state_->lock);
  state_->lastSlicePositions = state_->solver.nodes();
  if (found) state_->answerFound(ticket, position, *found);
}

}  // namespace pegleap::solver
