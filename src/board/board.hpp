// Board play: the set-up, the selection and jump rules and the end of the game.
#pragma once

#include <vector>

#include "board/play_state.hpp"
#include "board/position_advisor.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/runtime.hpp"
#include "platform/store_notices.hpp"

namespace pegleap {

class BestResults;
class BoardLook;
class PlayerRecord;
class ResultKeeper;
class checker;
class dirka;

// One jump as it was made, to take it back and make it again: the peg that moved, from where to
// where, and the pegs that it took off the board (one; a second only where a live peg stood on a
// point where one jumped over earlier lay, which the rules treat alike).
struct JumpRecord {
  checker* moved = nullptr;
  Point from;
  Point to;
  std::vector<checker*> removed;
};

class Board {
 public:
  // One second and one frame: the end check runs this long after a release over a hole.
  static constexpr int kEndCheckFrames = kFrameRate + 1;

  Board(Runtime& runtime, BestResults& records) : runtime_(runtime), records_(records) {}

  // The set-up of a board screen, run when it is entered and when it is restarted. A keeper
  // keeps the game's end instead of the best results (the daily puzzle's board).
  void setUp(const BoardDefinition& definition, ResultKeeper* keeper = nullptr);
  const ResultKeeper* keeper() const { return keeper_; }

  // The rules, each walking the hole and peg arrays in full. Their names are the game's own
  // (Russian in Latin letters), kept as the rules' description gives them:
  void ProverkaZanyatosti();  // "occupancy check": each hole's Zanyato from the live pegs
  // "check of the selected peg and cells": shows the pressed peg selected and marks the holes
  // it can jump to
  void ProverkaSelectFishkiKletok(checker& pressed);
  void UdalyaemieFishki();  // "pegs to be removed": marks the pegs those jumps would take
  void Sbros();             // "reset": clears the marks and the selection unless a move is on
  void ProverkaKonca();     // "end check": counts the live pegs that can still jump

  // The handlers of holes and pegs.
  void pressPeg(checker& peg);
  void pressHole(dirka& hole);
  void releaseHole(dirka& hole);
  void endCheck(dirka& hole);

  // The message for a game that ends with `result` pegs left.
  static std::string endMessage(int result);
  // Shown after it when a better result could not be kept.
  static constexpr const char* kNotSavedMessage = pegleap::kNotSavedMessage;

  PlayState& state() { return state_; }
  const PlayState& state() const { return state_; }

  // --- Beyond the rules: undo, redo and what the board screen shows besides ------------------
  // Undo takes back the latest jump, redo makes again the latest one taken back, as many as were
  // made, until the game has ended: then its result stands. A selection is cleared first, in the
  // same press, since the marks it shows belong to the board that is being taken back. Running
  // end-check timers are left alone: the check reads the board as it is when it runs, and a
  // board with a jump taken back has that jump to make again, so it never ends a game; a redo
  // starts the landing hole's timer as the release that made the jump did, so a redo that leaves
  // no jump ends the game a second and a frame later, like the jump itself. A new jump clears
  // what could be redone.
  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();

  // --- Show me: the best line played on the board for the player to follow -----------------
  // Each jump shown is a jump of the board, made without the end-check timers, and while a line
  // is shown no end check runs: nothing the show does can end the game or record it. A stop
  // takes every jump shown back and gives back what could be redone, so the board is as it was
  // (but for a selection, which the show clears at its start).
  bool showing() const { return showing_; }
  void beginShow();
  // Makes the jump on the board; false, changing nothing, when it is no jump of this board.
  bool showJump(const CellJump& jump);
  bool canShowBack() const;
  bool canShowAgain() const;
  void showBack();
  void showAgain();
  // The jump that showAgain would make.
  std::optional<CellJump> nextShownJump() const;
  int shownJumps() const;
  int shownAhead() const { return showing_ ? static_cast<int>(undone_.size()) : 0; }
  void stopShow();
  // The game goes on from the board as shown, as if the player had made those jumps; the end
  // check follows the last of them as it follows a jump of the player's.
  void takeOverShow();

  // Whether this game had help (a hint, a line shown), which the player's record counts.
  bool helped() const { return helped_; }
  // Whether Show me played a line during this game, which is more help than a hint.
  bool lineShown() const { return lineShown_; }
  void noteHelp() { helped_ = true; }
  // Where the player's record is kept; none keeps none.
  void setPlayerRecord(PlayerRecord* record) { playerRecord_ = record; }

  // The board's holes and live pegs as masks, for the advisor.
  BoardPosition position() const;
  int livePegs() const;
  // The pegs on the board: the live ones, or once the game has ended (and the pegs are hidden)
  // its result.
  int pegsLeft() const { return state_.Konec != 0 ? result_ : livePegs(); }
  // The best the board screen shows: what the store holds, read at the set-up, after this
  // game's result was recorded, and whenever the store changed (another window's game, a save
  // that failed after all).
  int bestShown() const { return bestShown_; }
  void rereadBest();
  const BoardDefinition* definition() const { return definition_; }

  // Asked after every change of the board; none means nobody advises.
  void setAdvisor(PositionAdvisor* advisor) { advisor_ = advisor; }
  PositionAdvisor* advisor() const { return advisor_; }
  // The overlay that draws the board's motion and its counters; set by the set-up.
  BoardLook* look() const { return look_; }

 private:
  void clearMarks();
  void clearSelection();
  void takeBackLatest();
  void makeAgainLatest(bool startTimer);
  void notePlayed();
  void showEndNotices(std::vector<std::string> notices);
  void boardChanged();
  dirka* holeAt(Point point) const;

  Runtime& runtime_;
  BestResults& records_;
  PlayState state_;
  const BoardDefinition* definition_ = nullptr;
  std::vector<JumpRecord> done_;
  std::vector<JumpRecord> undone_;
  int bestShown_ = 10;
  int result_ = 0;
  PositionAdvisor* advisor_ = nullptr;
  BoardLook* look_ = nullptr;
  PlayerRecord* playerRecord_ = nullptr;
  ResultKeeper* keeper_ = nullptr;
  bool showing_ = false;
  std::size_t showStart_ = 0;
  std::vector<JumpRecord> redoBeforeShow_;
  bool helped_ = false;
  bool lineShown_ = false;
  bool playedNoted_ = false;
  bool recordKept_ = true;  // whether every save of this game's record so far was kept
};

}  // namespace pegleap
