// The board screen's undo, redo and hint buttons: overlays, so the rules never count them.
#pragma once

#include "platform/runtime.hpp"

namespace pegleap {

class Board;

// Undo and redo show frame 1 while there is nothing to take back or make again.
class UndoButton : public Overlay {
 public:
  explicit UndoButton(Board& board) : Overlay(Sprite::Undo), board_(board) {}
  std::string_view kind() const override { return "UndoButton"; }
  void onPress() override;
  void paint(Picture& picture) const override;

 private:
  Board& board_;
};

class RedoButton : public Overlay {
 public:
  explicit RedoButton(Board& board) : Overlay(Sprite::Redo), board_(board) {}
  std::string_view kind() const override { return "RedoButton"; }
  void onPress() override;
  void paint(Picture& picture) const override;

 private:
  Board& board_;
};

class HintButton : public Overlay {
 public:
  explicit HintButton(Board& board) : Overlay(Sprite::Hint), board_(board) {}
  std::string_view kind() const override { return "HintButton"; }
  void onPress() override;
  void paint(Picture& picture) const override;

 private:
  Board& board_;
};

}  // namespace pegleap
