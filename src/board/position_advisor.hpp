// What the board screen asks about a position: the fewest pegs still reachable, and a jump that
// keeps it. The answer may take a while; the game never waits for it.
#pragma once

#include <cstdint>
#include <optional>

namespace pegleap {

// A board as two masks over the 7 x 7 lattice: bit (row * 7 + column) for cell (column, row).
struct BoardPosition {
  std::uint64_t holes = 0;
  std::uint64_t pegs = 0;  // always within holes
  friend bool operator==(const BoardPosition&, const BoardPosition&) = default;
};

// The bit of cell (column, row); no bit for a cell off the lattice.
constexpr std::uint64_t cellMask(int column, int row) {
  if (column < 0 || column > 6 || row < 0 || row > 6) return 0;
  return std::uint64_t{1} << (row * 7 + column);
}

struct CellJump {
  int fromColumn = 0, fromRow = 0;
  int toColumn = 0, toRow = 0;
  friend bool operator==(const CellJump&, const CellJump&) = default;
};

struct Advice {
  int fewestPegs = 0;
  std::optional<CellJump> hint;  // none when no jump is left
  friend bool operator==(const Advice&, const Advice&) = default;
};

// Asked after every change of the board; each question drops the one before. An advisor answers
// from another thread, or in slices of the frames it is given, and never holds up the caller.
class PositionAdvisor {
 public:
  virtual ~PositionAdvisor() = default;
  virtual void ask(const BoardPosition& position) = 0;
  // The exact answer to the latest question, or nothing while it is still being worked out.
  virtual std::optional<Advice> answer() = 0;
  // Called once a frame while a question is open, or while wantsSlices() says so, for advisors
  // that work in the game's thread; `still` when nothing on the board moves in this frame, so
  // the frame has time to spare.
  virtual void step(bool still) { (void)still; }
  // Whether an advisor that works in the game's thread would use frames although its answer is
  // given: it searches ahead of the player's next jump.
  virtual bool wantsSlices() const { return false; }
  // The board screen was left: the open question is dropped, and nothing goes on searching.
  virtual void withdraw() {}
};

}  // namespace pegleap
