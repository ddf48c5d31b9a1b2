// The plainest exact advisor: a full search of every line of jumps, answered at once. Right for
// the small boards, tests and tools; the game itself asks the solver, which never holds it up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "board/position_advisor.hpp"

namespace pegleap {

// The fewest pegs reachable from the position and the first jump (from the top-left cell, then
// down, up, right, left) after which they still are. Every position met is searched once; a
// search that would meet more than `limit` positions gives up and gives nothing.
std::optional<Advice> plainSearch(const BoardPosition& position, std::size_t limit = SIZE_MAX);

// Answers each question the moment it is asked, by plainSearch, or never where the search would
// meet more than `limit` positions (the opening of a large board): the board screen then keeps
// saying "thinking", never a wrong answer. The same on every machine, for transcripts and tests.
class InstantAdvisor : public PositionAdvisor {
 public:
  static constexpr std::size_t kDefaultLimit = 200'000;
  explicit InstantAdvisor(std::size_t limit = kDefaultLimit) : limit_(limit) {}
  void ask(const BoardPosition& position) override;
  std::optional<Advice> answer() override { return answer_; }
  int questions() const { return questions_; }

 private:
  std::size_t limit_;
  std::optional<Advice> answer_;
  int questions_ = 0;
};

}  // namespace pegleap
