// A day's puzzle is played backwards from a one-peg finish: each "unjump" takes a peg back over
// a free hole, so that a jump undoes it. A random walk of such unjumps on a board drawn from the
// day ends on a position that has a way to one peg by its making; the solver proves it anyway,
// since a puzzle the game offers as solvable must be so beyond doubt.
#include "daily/daily_puzzle.hpp"

#include <cassert>
#include <vector>

#include "daily/puzzle_random.hpp"
#include "solver/moves.hpp"
#include "solver/solver.hpp"

namespace pegleap {
namespace {

using solver::Bitboard;

// The solver's memo for a puzzle of at most 17 pegs: a fraction of what a board's opening needs.
constexpr std::size_t kMemoBytes = std::size_t{1} << 20;
// Walks that run into a corner (no unjump left) are started afresh; after this many at one depth
// the depth is lowered by one, so that a puzzle is always made.
constexpr int kAttemptsPerDepth = 32;

Bitboard holesOf(const BoardDefinition& board) {
  Bitboard holes = 0;
  for (const Cell cell : board.holes()) holes |= solver::cellBit(cell.column, cell.row);
  return holes;
}

// Every unjump from the position, in a fixed order: by the landing cell, then by direction. An
// unjump takes the peg on `to` back to `from`, two cells away, and puts a peg between them.
struct Unjump {
  int to;
  int direction;
};

std::vector<Unjump> unjumps(Bitboard holes, Bitboard pegs) {
  std::vector<Unjump> found;
  for (int to = 0; to < solver::kCells; ++to) {
    if ((pegs >> to & 1) == 0) continue;
    for (int direction = 0; direction < solver::kDirections; ++direction) {
      // A jump from `from` in `direction` lands on `to`: `from` lies two steps back.
      const int step = solver::kStep[direction];
      const int from = to - 2 * step;
      if (from < 0 || from >= solver::kCells || !solver::jumpFits(holes, from, direction)) {
        continue;
      }
      const Bitboard cleared = solver::jumpMask(from, direction) & ~(Bitboard{1} << to);
      if ((pegs & cleared) == 0) found.push_back({to, direction});
    }
  }
  return found;
}

std::uint64_t seedOf(CalendarDay day) {
  // The day's number, spread over the seed's bits; a fixed word keeps it apart from other uses.
  return 0x5065674c65617021ULL ^ (static_cast<std::uint64_t>(day.number()) * 0x9e3779b97f4a7c15ULL);
}

}  // namespace

int dailyDepth(int weekday) {
  static constexpr int kDepths[7] = {6, 8, 9, 11, 13, 14, 16};
  return kDepths[weekday >= 0 && weekday < 7 ? weekday : 0];
}

std::array<std::string, 7> DailyPuzzle::rows() const {
  std::array<std::string, 7> result;
  const auto drawn = position.rows();
  for (int row = 0; row < solver::kSide; ++row) result[row] = std::string(drawn[row].data(), 7);
  return result;
}

DailyPuzzleMaker::DailyPuzzleMaker()
    : solver_(std::make_unique<solver::Solver>(kMemoBytes, solver::Solver::kFirstAttempt, 0)) {}
DailyPuzzleMaker::~DailyPuzzleMaker() = default;

DailyPuzzle DailyPuzzleMaker::make(CalendarDay day) {
  PuzzleRandom random(seedOf(day));
  const auto boards = catalogue();
  for (int depth = dailyDepth(day.weekday()); depth >= 1; --depth) {
    for (int attempt = 0; attempt < kAttemptsPerDepth; ++attempt) {
      const BoardDefinition& board = boards[random.below(static_cast<int>(boards.size()))];
      const Bitboard holes = holesOf(board);
      const std::vector<Cell> holeCells = board.holes();
      const Cell last = holeCells[random.below(static_cast<int>(holeCells.size()))];
      Bitboard pegs = solver::cellBit(last.column, last.row);
      int made = 0;
      for (; made < depth; ++made) {
        const std::vector<Unjump> choices = unjumps(holes, pegs);
        if (choices.empty()) break;
        const Unjump chosen = choices[random.below(static_cast<int>(choices.size()))];
        const int from = chosen.to - 2 * solver::kStep[chosen.direction];
        pegs ^= solver::jumpMask(from, chosen.direction);
      }
      if (made < depth) continue;
      const solver::Position position{holes, pegs};
      if (solver_->solve(position).fewestPegs != 1) {
        assert(false && "a position unjumped from one peg always leads back to one");
        continue;
      }
      return DailyPuzzle{day, &board, position, depth};
    }
  }
  // Depth 1 always succeeds: every hole of both hole sets lies on a line of three holes.
  assert(false && "no puzzle could be made");
  return DailyPuzzle{day, &boards[0], {}, 0};
}

}  // namespace pegleap
