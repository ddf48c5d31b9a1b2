// A depth-first search over the jumps, remembering the fewest pegs reachable from each position
// it has finished; nothing clever, so that it is plainly right.
#include "board/plain_search.hpp"

#include <bit>

namespace pegleap {
namespace {

using Masks = std::unordered_map<std::uint64_t, int>;

constexpr int kDirections[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

bool inside(int column, int row) {
  return column >= 0 && column < 7 && row >= 0 && row < 7;
}

template <class Visit>
void forEachJump(const BoardPosition& position, Visit&& visit) {
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) {
      if ((position.pegs & cellMask(column, row)) == 0) continue;
      for (const auto& d : kDirections) {
        const int oc = column + d[0], orow = row + d[1];
        const int tc = column + 2 * d[0], trow = row + 2 * d[1];
        if (!inside(oc, orow) || !inside(tc, trow)) continue;
        if ((position.pegs & cellMask(oc, orow)) == 0) continue;
        if ((position.holes & cellMask(tc, trow)) == 0 || (position.pegs & cellMask(tc, trow))) {
          continue;
        }
        const std::uint64_t after =
            (position.pegs & ~cellMask(column, row) & ~cellMask(oc, orow)) | cellMask(tc, trow);
        if (visit(CellJump{column, row, tc, trow}, after)) return;
      }
    }
  }
}

// The fewest pegs reachable, or 0 once the memo has outgrown the limit (the search is then
// abandoned on the way out).
int fewest(std::uint64_t holes, std::uint64_t pegs, Masks& memo, std::size_t limit) {
  if (auto found = memo.find(pegs); found != memo.end()) return found->second;
  if (memo.size() >= limit) return 0;
  int best = std::popcount(pegs);
  bool gaveUp = false;
  forEachJump({holes, pegs}, [&](const CellJump&, std::uint64_t after) {
    const int reached = fewest(holes, after, memo, limit);
    gaveUp = reached == 0;
    best = std::min(best, reached);
    return gaveUp || best == 1;  // nothing beats one peg
  });
  if (gaveUp) return 0;
  memo.emplace(pegs, best);
  return best;
}

}  // namespace

std::optional<Advice> plainSearch(const BoardPosition& position, std::size_t limit) {
  Masks memo;
  Advice advice{fewest(position.holes, position.pegs, memo, limit), std::nullopt};
  if (advice.fewestPegs == 0) return std::nullopt;
  bool gaveUp = false;
  forEachJump(position, [&](const CellJump& jump, std::uint64_t after) {
    const int reached = fewest(position.holes, after, memo, limit);
    gaveUp = reached == 0;
    if (gaveUp || reached != advice.fewestPegs) return gaveUp;
    advice.hint = jump;
    return true;
  });
  if (gaveUp) return std::nullopt;
  return advice;
}

void InstantAdvisor::ask(const BoardPosition& position) {
  ++questions_;
  answer_ = plainSearch(position, limit_);
}

}  // namespace pegleap
