// Positions and answers as numbers, and back, checked on the way back.
#include "frontends/web/worker_messages.hpp"

#include <cmath>
#include <cstdlib>

namespace pegleap::web {
namespace {

constexpr int kFewestBits = 6;
constexpr int kHintBit = 1 << kFewestBits;
constexpr int kCellBits = 3;

std::optional<solver::Bitboard> maskOf(double number) {
  if (!(number >= 0) || number > static_cast<double>(solver::kLattice) ||
      std::floor(number) != number) {
    return std::nullopt;
  }
  return static_cast<solver::Bitboard>(number);
}

}  // namespace

std::optional<solver::Position> positionFromNumbers(double holes, double pegs) {
  const std::optional<solver::Bitboard> holeMask = maskOf(holes);
  const std::optional<solver::Bitboard> pegMask = maskOf(pegs);
  if (!holeMask || !pegMask || (*pegMask & ~*holeMask) != 0) return std::nullopt;
  return solver::Position{*holeMask, *pegMask};
}

double numberOf(solver::Bitboard mask) {
  return static_cast<double>(mask & solver::kLattice);
}

int encodeAnswer(const solver::Answer& answer) {
  int code = answer.fewestPegs & (kHintBit - 1);
  if (answer.hint) {
    const solver::Jump& hint = *answer.hint;
    code |= kHintBit;
    int shift = kFewestBits + 1;
    for (const int value : {hint.from.column, hint.from.row, hint.to.column, hint.to.row}) {
      code |= (value & ((1 << kCellBits) - 1)) << shift;
      shift += kCellBits;
    }
  }
  return code;
}

std::optional<solver::Answer> decodeAnswer(int code) {
  constexpr int kLast = kFewestBits + 1 + 4 * kCellBits;
  if (code < 0 || code >= (1 << kLast)) return std::nullopt;
  solver::Answer answer{code & (kHintBit - 1), std::nullopt};
  if ((code & kHintBit) == 0) {
    if (code >> (kFewestBits + 1) != 0) return std::nullopt;
    return answer;
  }
  auto cell = [&](int index) { return code >> (kFewestBits + 1 + index * kCellBits) & 7; };
  const solver::Square from{cell(0), cell(1)};
  const solver::Square to{cell(2), cell(3)};
  const int across = std::abs(to.column - from.column);
  const int down = std::abs(to.row - from.row);
  if (from.column > 6 || from.row > 6 || to.column > 6 || to.row > 6) return std::nullopt;
  if (!((across == 2 && down == 0) || (across == 0 && down == 2))) return std::nullopt;
  answer.hint = solver::Jump{from, {(from.column + to.column) / 2, (from.row + to.row) / 2}, to};
  return answer;
}

}  // namespace pegleap::web
