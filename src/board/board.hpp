// Board play: the set-up, the selection and jump rules and the end of the game.
#pragma once

#include "board/play_state.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

class BestResults;
class checker;
class dirka;

class Board {
 public:
  // One second and one frame: the end check runs this long after a release over a hole.
  static constexpr int kEndCheckFrames = kFrameRate + 1;

  Board(Runtime& runtime, BestResults& records) : runtime_(runtime), records_(records) {}

  // The set-up of a board screen, run when it is entered and when it is restarted.
  void setUp(const BoardDefinition& definition);

  // The rules, each walking the hole and peg arrays in full.
  void ProverkaZanyatosti();
  void ProverkaSelectFishkiKletok(checker& pressed);
  void UdalyaemieFishki();
  void Sbros();
  void ProverkaKonca();

  // The handlers of holes and pegs.
  void pressPeg(checker& peg);
  void pressHole(dirka& hole);
  void releaseHole(dirka& hole);
  void endCheck(dirka& hole);

  // The message for a game that ends with `result` pegs left.
  static std::string endMessage(int result);
  // Shown after it when a better result could not be kept.
  static constexpr const char* kNotSavedMessage =
      "Your result could not be saved, so this board keeps its old best.";

  PlayState& state() { return state_; }
  const PlayState& state() const { return state_; }

 private:
  void clearMarks();

  Runtime& runtime_;
  BestResults& records_;
  PlayState state_;
};

}  // namespace pegleap
