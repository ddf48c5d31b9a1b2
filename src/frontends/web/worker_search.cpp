// Questions posted to the worker through the page, and the answers it posts back.
#include "frontends/web/worker_search.hpp"

#include <emscripten.h>

#include "frontends/web/worker_messages.hpp"

// clang-format off
EM_JS(void, pl_solver_ask, (double ticket, double holes, double pegs), {
  Pegleap.solver.ask(ticket, holes, pegs);
});
EM_JS(void, pl_solver_withdraw, (), { Pegleap.solver.withdraw(); });
// clang-format on

namespace pegleap::web {

void WorkerSearch::ask(std::uint64_t ticket, const solver::Position& position) {
  answer_.reset();
  pl_solver_ask(static_cast<double>(ticket), numberOf(position.holes), numberOf(position.pegs));
}

void WorkerSearch::withdraw() {
  answer_.reset();
  pl_solver_withdraw();
}

std::optional<solver::Answer> WorkerSearch::answerFor(std::uint64_t ticket) {
  if (answer_ && answer_->first == ticket) return answer_->second;
  return std::nullopt;
}

void WorkerSearch::answered(std::uint64_t ticket, const solver::Answer& answer) {
  answer_ = {ticket, answer};
}

}  // namespace pegleap::web
