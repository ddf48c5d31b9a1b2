// What the board screen shows beyond the rules: its counters, what is still possible, the hint,
// a dragged peg, jumps in motion and the keyboard's cursor.
#pragma once

#include <optional>
#include <vector>

#include "board/position_advisor.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

class Board;
class checker;

// Presentation only: the rules act at once and never wait for it. It draws a peg that the rules
// have already moved where the eye expects it, a few frames longer; no input waits for that.
class BoardLook : public Overlay {
 public:
  // A hop into the landing hole, a glide back after a drop on no target, a fading jumped peg;
  // each well under 200 ms at 60 frames a second.
  static constexpr int kHopFrames = 10;
  static constexpr int kGlideFrames = 8;
  static constexpr int kLeaveFrames = 10;

  explicit BoardLook(Board& board) : Overlay(Sprite::None), board_(board) {}
  std::string_view kind() const override { return "BoardLook"; }

  // Told by the board.
  void grabbed(const checker& peg);
  void jumped(const checker& peg, Point from, Point to, Point over);
  // The end of the game was found: its message is about to show.
  void gameEnding();
  // An undo: whatever moved stops, the pegs stand where the rules put them.
  void boardReplaced();
  // After every change of the board: the hint goes, the question is asked anew.
  void boardChanged();
  void onStoreChanged() override;
  // The banner's turn for this board: its record, in words.
  void onCreate() override { noteRecord(); }

  // Marks a jump that keeps the best still possible, as soon as it is known.
  void showHint();
  bool hintAsked() const { return hintAsked_; }
  // The latest answer, once it is in.
  const std::optional<Advice>& advice() const { return advice_; }
  // The line that says what is still possible: "1 peg still possible", "best now: 3 pegs",
  // "thinking..." while the question is open, empty once the game has ended.
  std::string adviceLine() const;

  // Whether the look draws this peg now (under the pointer, or on its way) instead of the peg.
  bool carries(ObjectId peg) const;
  // Where the peg is drawn, wherever it is drawn.
  std::optional<Point> drawnAt(ObjectId peg) const;

  void onPointer(const PointerEvent& event) override;
  void onCommand(Command command) override;
  void onFrame() override;
  bool animating() const override;
  // The banner's line for the board's record (its best, or none yet).
  static std::string recordNote(const std::string& boardName, int best);
  bool needsFrames() const override;
  // No cursor once the game has ended: no hole has anything left to do.
  std::optional<Point> cursor() const override;
  void paint(Picture& picture) const override;

 private:
  void noteRecord();
  struct Drag {
    ObjectId peg = 0;
    std::optional<Point> grabbedAt;  // set by the press that grabbed it
    Point pointer;
  };
  struct Flight {
    ObjectId peg = 0;
    Point from, to;
    long start = 0;
    int frames = 0;
    bool hop = false;  // a hop rises on its way; a glide stays flat
  };
  struct Leaving {
    Point at;
    long start = 0;
  };

  const checker* pegById(ObjectId id) const;
  Point flightPoint(const Flight& flight) const;
  void pollAdvisor();
  void moveCursor(int dx, int dy);

  Board& board_;
  std::optional<Drag> drag_;
  std::vector<Flight> flights_;
  std::vector<Leaving> leaving_;
  std::optional<Advice> advice_;
  bool hintAsked_ = false;
  std::optional<Point> cursor_;
};

}  // namespace pegleap
