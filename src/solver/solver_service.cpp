// The solver service: a worker thread with a cancel flag, or slices of the caller's frames.
#include "solver/solver_service.hpp"

#include <atomic>
#include <mutex>

#ifndef PEGLEAP_SOLVER_NO_THREADS
#include <condition_variable>
#include <thread>
#endif

namespace pegleap::solver {

// The question being searched and the last answer. The lock guards everything but the solver,
// which only the searching thread touches, and is held for a few instructions at a time.
struct SolverService::State {
  State(Mode mode, std::size_t memoBytes) : mode(mode), solver(memoBytes) {}

  // Takes the open question, if any, for a search to start on it.
  bool takeQuestion(Ticket& ticket, Position& position) {
    if (asked == answered || asked == 0) return false;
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

  const Mode mode;
  Solver solver;
  mutable std::mutex lock;
  Ticket asked = 0;     // the newest question's ticket; 0 before the first
  Ticket answered = 0;  // the ticket the answer belongs to
  Position question;
  Answer answer;
  std::atomic<bool> cancel{false};
#ifndef PEGLEAP_SOLVER_NO_THREADS
  std::condition_variable wake;
  bool closing = false;
  std::thread worker;

  void work() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      Ticket ticket = 0;
      Position position;
      wake.wait(hold, [&] { return closing || takeQuestion(ticket, position); });
      if (closing) return;
      hold.unlock();
      Limits limits;
      limits.cancel = &cancel;
      const std::optional<Answer> found = solver.solve(position, limits);
      hold.lock();
      if (found) keep(ticket, *found);
    }
  }
#endif
};

SolverService::Mode SolverService::defaultMode() {
#ifdef PEGLEAP_SOLVER_NO_THREADS
  return Mode::Stepped;
#else
  return Mode::Worker;
#endif
}

namespace {

// A build without threads serves every service in slices, whatever was asked for.
SolverService::Mode availableMode(SolverService::Mode wanted) {
#ifdef PEGLEAP_SOLVER_NO_THREADS
  (void)wanted;
  return SolverService::Mode::Stepped;
#else
  return wanted;
#endif
}

}  // namespace

SolverService::SolverService(Mode mode, std::size_t memoBytes)
    : state_(std::make_unique<State>(availableMode(mode), memoBytes)) {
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
  return state_->mode;
}

SolverService::Ticket SolverService::submit(const Position& position) {
  Ticket ticket = 0;
  {
    const std::lock_guard<std::mutex> hold(state_->lock);
    ticket = ++state_->asked;
    state_->question = position;
    state_->cancel.store(true, std::memory_order_relaxed);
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
}

SolverService::Reply SolverService::poll(Ticket ticket) const {
  // The worker holds the lock only between two searches; should it hold it now, the answer is
  // not ready yet as far as this frame is concerned.
  std::unique_lock<std::mutex> hold(state_->lock, std::try_to_lock);
  if (!hold.owns_lock()) return {};
  if (ticket != state_->asked) return {Reply::Status::Superseded, {}};
  if (ticket == state_->answered) return {Reply::Status::Ready, state_->answer};
  return {};
}

void SolverService::step(std::chrono::microseconds budget) {
  if (state_->mode != Mode::Stepped) return;
  Ticket ticket = 0;
  Position position;
  {
    const std::lock_guard<std::mutex> hold(state_->lock);
    if (!state_->takeQuestion(ticket, position)) return;
  }
  Limits limits;
  limits.deadline = std::chrono::steady_clock::now() + budget;
  const std::optional<Answer> found = state_->solver.solve(position, limits);
  const std::lock_guard<std::mutex> hold(state_->lock);
  if (found) state_->keep(ticket, *found);
}

}  // namespace pegleap::solver
