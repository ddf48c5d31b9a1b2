// The board screen's questions put to the solver: off the game thread where there are threads,
// in slices of the frames where there are none, and at once for tools that want the same
// transcript on every machine.
#pragma once

#include <memory>
#include <optional>

#include "board/position_advisor.hpp"

namespace pegleap::solver {
class Solver;
class SolverService;
}  // namespace pegleap::solver

namespace pegleap {

// The game's own advisor: it never holds up a frame, and says nothing until the answer is exact.
class SolverAdvisor : public PositionAdvisor {
 public:
  SolverAdvisor();
  ~SolverAdvisor() override;
  void ask(const BoardPosition& position) override;
  std::optional<Advice> answer() override;
  // A slice of the frame for a build without threads; nothing where a worker searches.
  void step(bool still) override;
  bool wantsSlices() const override;
  void withdraw() override;

 private:
  std::unique_ptr<solver::SolverService> service_;
  std::optional<std::uint64_t> ticket_;
  std::optional<Advice> answer_;
};

// Answers each question exactly, in the call that asks it, however long that takes: for tools
// and tests, never for a game a player is playing.
class WaitingSolverAdvisor : public PositionAdvisor {
 public:
  WaitingSolverAdvisor();
  ~WaitingSolverAdvisor() override;
  void ask(const BoardPosition& position) override;
  std::optional<Advice> answer() override { return answer_; }

 private:
  std::unique_ptr<solver::Solver> solver_;
  std::optional<Advice> answer_;
};

}  // namespace pegleap
