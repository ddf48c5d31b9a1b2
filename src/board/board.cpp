// Board play. The rules compare exact pixel positions and always walk the arrays in full, so the
// order in which the set-up stored the holes and pegs never matters.
#include "board/board.hpp"

#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "board/board_controls.hpp"
#include "board/board_look.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "board/result_keeper.hpp"
#include "board/show_me.hpp"
#include "platform/layout.hpp"
#include "records/best_results.hpp"
#include "records/player_record.hpp"
#include "screens/back_button.hpp"
#include "screens/board_screen_buttons.hpp"

namespace pegleap {
namespace {

// Runs one board from set-up to its result. Pressing a peg selects it and marks the holes it can
// reach and the pegs it would jump; releasing a marked hole carries out the jump. The marks sit on
// the pegs and holes, while state_ remembers the selected peg between the two events. Jumps are
// recorded, so undo and redo replay the records instead of the marks. The end check looks for a
// peg that can still move and, when there is none, shows a message and then records the result.
constexpr int kStep = layout::kLatticePitch;

// The four directions of a jump, in the order the rules test them: down, up, right, left.
constexpr Point kDirections[4] = {{0, kStep}, {0, -kStep}, {kStep, 0}, {-kStep, 0}};

Point offset(Point from, Point direction, int times) {
  return {from.x + direction.x * times, from.y + direction.y * times};
}

}  // namespace

void Board::setUp(const BoardDefinition& definition, ResultKeeper* keeper) {
  keeper_ = keeper;
  runtime_.facilities().banner.show(0, layout::kBannerOrigin.x, layout::kBannerOrigin.y);

  state_.ID = 0;
  state_.XX = 0;
  state_.YY = 0;
  state_.hod = 0;
  state_.XDirki = 0;
  state_.YDirki = 0;
  state_.XFish = 0;
  state_.YFish = 0;
  state_.KolFish = definition.KolFish();
  state_.KolDir = definition.KolDir();
  state_.Konec = 0;

  runtime_.create<RefreshRoomButton>(layout::kRestartButton);

  state_.mas_dirka.clear();
  for (const Cell cell : definition.holes()) {
    state_.mas_dirka.push_back(
        &runtime_.create<dirka>(layout::cellPoint(cell.column, cell.row), *this));
  }
  state_.Obj_mas_fish.clear();
  for (const Cell cell : definition.pegs()) {
    state_.Obj_mas_fish.push_back(
        &runtime_.create<checker>(layout::cellPoint(cell.column, cell.row), *this));
  }
  assert(static_cast<int>(state_.mas_dirka.size()) == state_.KolDir);
  assert(static_cast<int>(state_.Obj_mas_fish.size()) == state_.KolFish);

  // What the screen shows beyond the rules is all overlays, which the rules never count or find:
  // the live count that gives the result stays holes, pegs, the restart button and the back-key
  // handler.
  definition_ = &definition;
  done_.clear();
  undone_.clear();
  showing_ = false;
  showStart_ = 0;
  redoBeforeShow_.clear();
  helped_ = false;
  lineShown_ = false;
  playedNoted_ = false;
  recordKept_ = true;
  bestShown_ = records_.ReadBestResult(std::string(definition.key));
  look_ = &runtime_.createOverlay<BoardLook>({0, 0}, *this);
  runtime_.createOverlay<UndoButton>(layout::kUndoButton, *this);
  runtime_.createOverlay<RedoButton>(layout::kRedoButton, *this);
  runtime_.createOverlay<HintButton>(layout::kHintButton, *this);
  runtime_.createOverlay<ShowMe>(layout::kShowMeButton, *this);
  runtime_.createOverlay<BackButton>(layout::kBoardBackButton);
  boardChanged();
}

// Zanyato is a snapshot that moving a peg does not update, so pressPeg refreshes it before looking
// for landings. A deactivated peg does not occupy its hole.
void Board::ProverkaZanyatosti() {
  for (int i = 0; i < state_.KolDir; ++i) {
    dirka& hole = *state_.mas_dirka[i];
    hole.Zanyato = runtime_.liveAt<checker>(hole.position()) ? 1 : 0;
  }
}

// Marks the holes the pressed peg can jump to. The search starts from XX and YY, not from the peg,
// so pressPeg must store them first. An unselected peg only gets its plain frame back.
void Board::ProverkaSelectFishkiKletok(checker& pressed) {
  if (pressed.select == 0) {
    pressed.setFrame(0);
    return;
  }
  pressed.setFrame(1);
  const Point selected{state_.XX, state_.YY};
  for (const Point direction : kDirections) {
    const Point middle = offset(selected, direction, 1);
    const Point landing = offset(selected, direction, 2);
    bool middlePeg = false;
    for (int i = 0; i < state_.KolFish; ++i) {
      const checker& peg = *state_.Obj_mas_fish[i];
      // A jumped-over peg stays in the array at its old position, so without the Active test it
      // could be jumped again.
      if (peg.Active == 1 && peg.position() == middle) middlePeg = true;
    }
    if (!middlePeg) continue;
    for (int i = 0; i < state_.KolDir; ++i) {
      dirka& hole = *state_.mas_dirka[i];
      if (hole.position() == landing && hole.Zanyato == 0) {
        hole.dir_select = 1;
        hole.setFrame(1);
      }
    }
  }
}

// Pairs the selected peg with each marked hole and marks the peg between them, so the holes must
// already be marked.
void Board::UdalyaemieFishki() {
  for (int s = 0; s < state_.KolFish; ++s) {
    const checker& selected = *state_.Obj_mas_fish[s];
    if (selected.select != 1) continue;
    for (int t = 0; t < state_.KolDir; ++t) {
      const dirka& target = *state_.mas_dirka[t];
      if (target.dir_select != 1) continue;
      state_.XDirki = target.position().x;
      state_.YDirki = target.position().y;
      state_.XFish = selected.position().x;
      state_.YFish = selected.position().y;
      // Peg and target lie two steps apart, so the sum is even and the halving exact: 100 and 180
      // give 140. The exact comparison below depends on that.
      const Point halfway{(state_.XDirki + state_.XFish) / 2, (state_.YDirki + state_.YFish) / 2};
      // Active is not looked at: a jumped-over peg lying here is marked too, and never shows.
      for (int i = 0; i < state_.KolFish; ++i) {
        checker& peg = *state_.Obj_mas_fish[i];
        if (peg.position() == halfway) {
          peg.setFrame(2);
          peg.Del = 1;
        }
      }
    }
  }
}

// Covers jumped-over pegs too, since they can carry marks. ID and hod are left to the callers.
void Board::clearMarks() {
  for (int i = 0; i < state_.KolFish; ++i) {
    checker& peg = *state_.Obj_mas_fish[i];
    peg.select = 0;
    peg.Del = 0;
    peg.setFrame(0);
  }
  for (int i = 0; i < state_.KolDir; ++i) {
    dirka& hole = *state_.mas_dirka[i];
    hole.dir_select = 0;
    hole.setFrame(0);
  }
}

// While hod is 1 a peg is selected and has not jumped, so releasing an unmarked hole keeps the
// selection.
void Board::Sbros() {
  if (state_.hod != 0) return;
  clearMarks();
  state_.ID = 0;
}

void Board::pressPeg(checker& peg) {
  if (look_ != nullptr) look_->grabbed(peg);
  ProverkaZanyatosti();
  // For a peg not yet selected this only resets its frame; for the selected one it shows the
  // target marks again.
  ProverkaSelectFishkiKletok(peg);
  if (state_.ID == peg.id()) return;  // the selected peg again: nothing changes
  clearMarks();
  state_.XX = peg.position().x;
  state_.YY = peg.position().y;
  state_.ID = peg.id();
  peg.select = 1;
  state_.hod = 1;
  // With select, XX and YY now set for this peg, this call marks the landings, and the next one
  // reads those marks.
  ProverkaSelectFishkiKletok(peg);
  UdalyaemieFishki();
}

void Board::pressHole(dirka&) {
  runtime_.facilities().sound.play(SoundId::Chpok);
}

void Board::releaseHole(dirka& hole) {
  if (hole.dir_select == 1) {
    checker* moving = nullptr;
    for (int i = 0; i < state_.KolFish; ++i) {
      if (state_.Obj_mas_fish[i]->id() == state_.ID) moving = state_.Obj_mas_fish[i];
    }
    if (moving == nullptr) {
      assert(false && "a hole is a target only while a peg is selected");
      return;  // a release build stays on its feet rather than follow a null pointer
    }
    moving->previous = moving->position();
    JumpRecord record{moving, moving->previous, hole.position(), {}};
    moving->setPosition(hole.position());
    moving->setFrame(0);
    moving->select = 0;
    const Point halfway{(moving->position().x + moving->previous.x) / 2,
                        (moving->position().y + moving->previous.y) / 2};
    for (int i = 0; i < state_.KolFish; ++i) {
      checker& peg = *state_.Obj_mas_fish[i];
      if (peg.Del == 1 && peg.position() == halfway) {
        if (peg.live()) record.removed.push_back(&peg);
        peg.Active = 0;
        runtime_.deactivate(peg);
        state_.hod = 0;
      }
    }
    moving->previous = moving->position();
    if (!record.removed.empty()) {
      notePlayed();
      if (look_ != nullptr) look_->jumped(*moving, record.from, record.to, halfway);
      done_.push_back(std::move(record));
      undone_.clear();
      Sbros();
      hole.setTimer(kEndCheckFrames);
      boardChanged();
      return;
    }
  }
  Sbros();
  hole.setTimer(kEndCheckFrames);
}

// --- Undo and redo ----------------------------------------------------------------------------

bool Board::canUndo() const {
  // Once Konec is set the remaining pegs have been deactivated, so there is no play left to step
  // through.
  return state_.Konec == 0 && !done_.empty();
}

bool Board::canRedo() const {
  return state_.Konec == 0 && !undone_.empty();
}

// Unlike Sbros, this drops the selection even when the peg has not jumped yet.
void Board::clearSelection() {
  clearMarks();
  state_.ID = 0;
  state_.hod = 0;
}

dirka* Board::holeAt(Point point) const {
  for (dirka* hole : state_.mas_dirka) {
    if (hole->position() == point) return hole;
  }
  return nullptr;
}

void Board::undo() {
  if (!canUndo() || showing_) return;
  clearSelection();
  takeBackLatest();
}

void Board::redo() {
  if (!canRedo() || showing_) return;
  clearSelection();
  makeAgainLatest(true);
}

void Board::takeBackLatest() {
  JumpRecord record = std::move(done_.back());
  done_.pop_back();
  record.moved->setPosition(record.from);
  record.moved->previous = record.from;
  for (checker* peg : record.removed) {
    peg->Active = 1;
    runtime_.reactivate(*peg);
  }
  undone_.push_back(std::move(record));
  if (look_ != nullptr) look_->boardReplaced();
  boardChanged();
}

void Board::makeAgainLatest(bool startTimer) {
  JumpRecord record = std::move(undone_.back());
  undone_.pop_back();
  record.moved->setPosition(record.to);
  record.moved->previous = record.to;
  for (checker* peg : record.removed) {
    peg->Active = 0;
    runtime_.deactivate(*peg);
  }
  if (look_ != nullptr) {
    const Point over{(record.from.x + record.to.x) / 2, (record.from.y + record.to.y) / 2};
    look_->jumped(*record.moved, record.from, record.to, over);
  }
  if (dirka* landing = holeAt(record.to); landing != nullptr && startTimer) {
    landing->setTimer(kEndCheckFrames);
  }
  done_.push_back(std::move(record));
  boardChanged();
}

void Board::notePlayed() {
  if (playedNoted_ || playerRecord_ == nullptr || definition_ == nullptr) return;
  playedNoted_ = true;
  recordKept_ = playerRecord_->gamePlayed(std::string(definition_->key));
}

// Turns pixel positions into cell masks: a point two steps right of kLatticeLeft is column 2. Only
// live pegs are included.
BoardPosition Board::position() const {
  BoardPosition position;
  auto cellOf = [](Point point) {
    return cellMask((point.x - layout::kLatticeLeft) / kStep,
                    (point.y - layout::kLatticeTop) / kStep);
  };
  for (const dirka* hole : state_.mas_dirka) position.holes |= cellOf(hole->position());
  for (const checker* peg : state_.Obj_mas_fish) {
    if (peg->live()) position.pegs |= cellOf(peg->position());
  }
  return position;
}

int Board::livePegs() const {
  int count = 0;
  for (const checker* peg : state_.Obj_mas_fish) count += peg->live() ? 1 : 0;
  return count;
}

// Call it once the pegs and jump records are up to date, since the advisor is sent the position as
// it stands. After the end it is no longer asked.
void Board::boardChanged() {
  if (advisor_ != nullptr && state_.Konec == 0) advisor_->ask(position());
  if (look_ != nullptr) look_->boardChanged();
}

// KolHod counts the pegs that can move, not the moves. It asks for live objects directly, so it
// does not depend on Zanyato or the marks.
void Board::ProverkaKonca() {
  state_.KolHod = 0;
  runtime_.forEachLive<checker>([this](const checker& peg) {
    for (const Point direction : kDirections) {
      const Point neighbour = offset(peg.position(), direction, 1);
      const Point landing = offset(peg.position(), direction, 2);
      // Beyond the edge there is no hole, so the second test also rules out jumps off the board.
      if (runtime_.liveAt<checker>(neighbour) && runtime_.liveAt<dirka>(landing) &&
          !runtime_.liveAt<checker>(landing)) {
        ++state_.KolHod;
        return;  // a peg counts once, at its first open direction
      }
    }
  });
  state_.End = state_.KolHod == 0 ? 1 : 0;
}

std::string Board::endMessage(int result) {
  assert(result >= 1 && "a finished board always keeps at least one peg");
  const std::string number = std::to_string(result);
  if (result > 3) return "Pffff..." + number + " pegs, even my cat made it better";
  if (result == 3) {
    return "Not bad dude! You just left " + number +
           " pegs on this board! I think you can do better :)";
  }
  if (result == 2) return "Wow!!! " + number + " pegs, you are so close to be the best!";
  return "Great!!! " + number + " peg, you just reached best result on this board!";
}

void Board::endCheck(dirka&) {
  // A line being shown is not the player's board: its end is no end of the game.
  if (showing_) return;
  ProverkaKonca();
  if (state_.End != 1 || state_.Konec != 0) return;
  // Besides holes and pegs a board screen holds the restart button and the back-key handler.
  const int result = runtime_.liveCount() - state_.KolDir - 2;
  // The result is kept before its message is shown: the message waits for the player, and a
  // game that is killed or swiped away while it shows must not lose the result.
  const bool kept = keeper_ != nullptr ? keeper_->keep(result, lineShown_)
                                       : records_.RecordResult(runtime_.screenName(), result);
  const std::optional<std::string> setAside = records_.takeSetAside();
  std::optional<std::string> recordAside;
  if (playerRecord_ != nullptr && definition_ != nullptr) {
    const std::string key(definition_->key);
    notePlayed();
    recordKept_ = playerRecord_->gameFinished(key, result, helped_) && recordKept_;
    recordAside = playerRecord_->takeSetAside();
  }
  const bool recordKept = recordKept_;
  if (look_ != nullptr) look_->gameEnding();
  // The rest of the end waits until the player has read the message.
  runtime_.message(endMessage(result), [this, result, kept, setAside, recordAside, recordKept] {
    runtime_.deactivateAll<checker>();
    runtime_.create<goChooseBoard>(layout::kGoChooseBoardButton);
    runtime_.create<goMM>(layout::kGoMainMenuButton);
    state_.Konec = 1;
    result_ = result;
    rereadBest();
    if (look_ != nullptr) look_->boardChanged();
    // A result that could not be kept must not pass for one that was: the message above may
    // well have praised it as the best on this board.
    // A damaged file set aside for a new one is told of once, here.
    std::vector<std::string> notices;
    if (setAside) notices.push_back(kSetAsideMessage);
    if (!kept) notices.push_back(kNotSavedMessage);
    // One notice of a store that keeps nothing is enough: the record's is for a record alone.
    if (kept && !recordKept) notices.push_back(kRecordNotSavedMessage);
    if (recordAside) notices.push_back(kRecordSetAsideMessage);
    showEndNotices(std::move(notices));
  });
}

void Board::showEndNotices(std::vector<std::string> notices) {
  if (notices.empty()) return;
  const std::string first = notices.front();
  notices.erase(notices.begin());
  runtime_.message(first, [this, notices = std::move(notices)]() mutable {
    showEndNotices(std::move(notices));
  });
}

void Board::rereadBest() {
  if (definition_ == nullptr) return;
  bestShown_ = records_.ReadBestResult(std::string(definition_->key));
  runtime_.markChanged();
}

}  // namespace pegleap
