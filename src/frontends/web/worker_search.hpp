// The solver's searches in the page's worker, beside the page's thread instead of in its frames.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "solver/solver_service.hpp"

namespace pegleap::web {

// The page's side: each question is posted to the worker (app.js, Pegleap.solver), which searches
// it, and its searches ahead, without stopping between frames, and posts the answer back. Should
// the worker not start or stop, the page says so and the game's service searches in the frames'
// slices, as it does without a worker.
class WorkerSearch : public solver::RemoteSearch {
 public:
  void ask(std::uint64_t ticket, const solver::Position& position) override;
  void withdraw() override;
  std::optional<solver::Answer> answerFor(std::uint64_t ticket) override;
  bool failed() const override { return failed_; }

  // What the page hands on from the worker.
  void answered(std::uint64_t ticket, const solver::Answer& answer);
  void fail() { failed_ = true; }

 private:
  std::optional<std::pair<std::uint64_t, solver::Answer>> answer_;
  bool failed_ = false;
};

}  // namespace pegleap::web
