// "Show me": the button beside the hint that plays the best line from the board as it stands,
// one jump at a time with the hint's marks before each, and the player's controls over it.
#pragma once

#include <optional>
#include <string>

#include "board/position_advisor.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

class Board;

// While a line is shown every press and the back key come here, wherever they land: Undo and
// Redo step back and forward through the line, this button (then "Take over") hands the board
// to the player as shown, and a tap anywhere else, or the back key, stops the show and puts
// the board back as it was.
class ShowMe : public Overlay {
 public:
  // A jump every 0.6 s: the marks stand for 0.3 s, then the peg hops.
  static constexpr int kJumpFrames = 36;
  static constexpr int kMarkFrames = 18;

  enum class Mode { Off, Playing, Paused };

  explicit ShowMe(Board& board) : Overlay(Sprite::ShowMe), board_(board) {}
  std::string_view kind() const override { return "ShowMeButton"; }

  void onPress() override;
  void onBackKey() override;
  void onPointer(const PointerEvent& event) override;
  void onCommand(Command command) override;
  void onFrame() override;
  bool animating() const override { return mode_ == Mode::Playing; }
  bool capturesInput() const override { return mode_ != Mode::Off || swallowRelease_; }
  void paint(Picture& picture) const override;

  Mode mode() const { return mode_; }
  // Whether a line can be shown from the board now: the game goes on and a jump is known.
  bool available() const;
  // The jump whose marks show now, if any.
  std::optional<CellJump> marked() const;

 private:
  // The line's next jump: the one last stepped back over, or else the advisor's hint.
  std::optional<CellJump> nextJump() const;
  void start();
  void stop();
  void takeOver();
  void stepBack();
  void stepForward();
  void makeNext();
  void act(Point point);

  Board& board_;
  Mode mode_ = Mode::Off;
  // From this frame the marks of the next jump show; kMarkFrames later it is made.
  long phaseStart_ = 0;
  // The press that started the show reaches onPointer too: it must not stop what it started.
  bool startedThisPress_ = false;
  // After the press that stopped or handed over, its release must not reach the board.
  bool swallowRelease_ = false;
};

}  // namespace pegleap
