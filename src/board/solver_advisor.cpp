// The solver speaks of squares and jumps over them; the board screen of cells and hints.
#include "board/solver_advisor.hpp"

#include <chrono>

#include "solver/solver.hpp"
#include "solver/solver_service.hpp"

namespace pegleap {
namespace {

// A frame is 16.7 ms. While a peg moves, a slice of a quarter of it leaves the rest of the frame
// to the game; while the board is still, the frame paints nothing and a slice of 10 ms leaves
// the browser time to spare (in the browser build, at 16 MB of memo, it takes the slowest answer
// from 3.3 s to 2.4 s: bench --think-ms 1000 --stepped --slice-ms 4 or 10).
constexpr std::chrono::microseconds kSliceWhileMoving{4000};
constexpr std::chrono::microseconds kSliceWhileStill{10000};

Advice adviceOf(const solver::Answer& answer) {
  Advice advice{answer.fewestPegs, std::nullopt};
  if (answer.hint) {
    advice.hint = CellJump{answer.hint->from.column, answer.hint->from.row, answer.hint->to.column,
                           answer.hint->to.row};
  }
  return advice;
}

solver::Position positionOf(const BoardPosition& position) {
  return solver::Position{position.holes, position.pegs};
}

}  // namespace

SolverAdvisor::SolverAdvisor() = default;
SolverAdvisor::~SolverAdvisor() = default;

void SolverAdvisor::ask(const BoardPosition& position) {
  answer_.reset();
  // Made at the first question: a game that never opens a board needs no worker and no memo.
  if (!service_) service_ = std::make_unique<solver::SolverService>();
  ticket_ = service_->submit(positionOf(position));
}

std::optional<Advice> SolverAdvisor::answer() {
  if (answer_ || !ticket_) return answer_;
  const solver::SolverService::Reply reply = service_->poll(*ticket_);
  if (reply.status == solver::SolverService::Reply::Status::Ready) answer_ = adviceOf(reply.answer);
  return answer_;
}

void SolverAdvisor::step(bool still) {
  if (ticket_ && (!answer_ || wantsSlices())) {
    service_->step(still ? kSliceWhileStill : kSliceWhileMoving);
  }
}

bool SolverAdvisor::wantsSlices() const {
  // A worker searches ahead on its own thread and needs no frames for it.
  return service_ && service_->mode() == solver::SolverService::Mode::Stepped && service_->busy();
}

void SolverAdvisor::withdraw() {
  // A long proof on a board the player has left would only spend the battery.
  if (service_) service_->withdraw();
  ticket_.reset();
  answer_.reset();
}

WaitingSolverAdvisor::WaitingSolverAdvisor() : solver_(std::make_unique<solver::Solver>()) {}
WaitingSolverAdvisor::~WaitingSolverAdvisor() = default;

void WaitingSolverAdvisor::ask(const BoardPosition& position) {
  answer_ = adviceOf(solver_->solve(positionOf(position)));
}

}  // namespace pegleap
