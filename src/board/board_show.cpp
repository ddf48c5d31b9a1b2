// Show me on the board: the line's jumps made and taken back as the board's own, without the
// end-check timers, and the board given back as it was, or handed to the player as shown.
#include <cstdlib>
#include <utility>

#include "board/board.hpp"
#include "board/board_look.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "platform/layout.hpp"

namespace pegleap {
namespace {
constexpr int kStep = layout::kLatticePitch;
}  // namespace

void Board::beginShow() {
  if (showing_ || state_.Konec != 0) return;
  clearSelection();
  showing_ = true;
  helped_ = true;
  lineShown_ = true;
  showStart_ = done_.size();
  redoBeforeShow_ = std::move(undone_);
  undone_.clear();
}

bool Board::showJump(const CellJump& jump) {
  if (!showing_) return false;
  const Point from = layout::cellPoint(jump.fromColumn, jump.fromRow);
  const Point to = layout::cellPoint(jump.toColumn, jump.toRow);
  const Point over{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const bool straight = (from.x == to.x) != (from.y == to.y);
  const bool twoCells =
      std::abs(from.x - to.x) + std::abs(from.y - to.y) == 2 * layout::kLatticePitch;
  checker* moving = nullptr;
  std::vector<checker*> removed;
  bool landingTaken = false;
  for (checker* peg : state_.Obj_mas_fish) {
    if (!peg->live()) continue;
    if (peg->position() == from) moving = peg;
    if (peg->position() == over) removed.push_back(peg);
    if (peg->position() == to) landingTaken = true;
  }
  if (!straight || !twoCells || moving == nullptr || removed.empty() || landingTaken ||
      holeAt(to) == nullptr) {
    return false;
  }
  moving->setPosition(to);
  moving->previous = to;
  for (checker* peg : removed) {
    peg->Active = 0;
    runtime_.deactivate(*peg);
  }
  if (look_ != nullptr) look_->jumped(*moving, from, to, over);
  done_.push_back(JumpRecord{moving, from, to, std::move(removed)});
  undone_.clear();
  boardChanged();
  return true;
}

bool Board::canShowBack() const {
  return showing_ && done_.size() > showStart_;
}

bool Board::canShowAgain() const {
  return showing_ && !undone_.empty();
}

void Board::showBack() {
  if (canShowBack()) takeBackLatest();
}

void Board::showAgain() {
  if (canShowAgain()) makeAgainLatest(false);
}

std::optional<CellJump> Board::nextShownJump() const {
  if (!canShowAgain()) return std::nullopt;
  const JumpRecord& next = undone_.back();
  auto cellOf = [](Point point) {
    return std::pair{(point.x - layout::kLatticeLeft) / kStep,
                     (point.y - layout::kLatticeTop) / kStep};
  };
  const auto [fromColumn, fromRow] = cellOf(next.from);
  const auto [toColumn, toRow] = cellOf(next.to);
  return CellJump{fromColumn, fromRow, toColumn, toRow};
}

int Board::shownJumps() const {
  return showing_ ? static_cast<int>(done_.size() - showStart_) : 0;
}

void Board::stopShow() {
  if (!showing_) return;
  while (done_.size() > showStart_) takeBackLatest();
  undone_ = std::move(redoBeforeShow_);
  redoBeforeShow_.clear();
  showing_ = false;
  if (look_ != nullptr) look_->boardReplaced();
  boardChanged();
}

void Board::takeOverShow() {
  if (!showing_) return;
  const bool jumped = done_.size() > showStart_;
  showing_ = false;
  redoBeforeShow_.clear();
  if (!jumped) return;
  notePlayed();
  // As after the player's own jump: the end check runs a second and a frame after the last.
  if (dirka* landing = holeAt(done_.back().to)) landing->setTimer(kEndCheckFrames);
  boardChanged();
}

}  // namespace pegleap
