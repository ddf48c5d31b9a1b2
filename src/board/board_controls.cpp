// Undo, redo and hint act on the press, like every button of the game, and make no sound: they
// are as frequent as the moves themselves, and the jump they undo or redo was silent too.
#include "board/board_controls.hpp"

#include "board/board.hpp"
#include "board/board_look.hpp"
#include "screens/captions.hpp"

namespace pegleap {

namespace {
constexpr TextStyle kHintCaptionStyle{28, true};
}  // namespace

void UndoButton::onPress() {
  board_.undo();
}

// While a line is shown, Undo and Redo step back and forward through it.
void UndoButton::paint(Picture& picture) const {
  const bool can = board_.showing() ? board_.canShowBack() : board_.canUndo();
  picture.add(SpriteItem{sprite(), can ? 0 : 1, position()});
}

void RedoButton::onPress() {
  board_.redo();
}

void RedoButton::paint(Picture& picture) const {
  bool can = board_.canRedo();
  if (board_.showing()) {
    const BoardLook* look = board_.look();
    can = board_.canShowAgain() || (look != nullptr && look->advice() && look->advice()->hint);
  }
  picture.add(SpriteItem{sprite(), can ? 0 : 1, position()});
}

void HintButton::onPress() {
  if (board_.look() != nullptr) board_.look()->showHint();
}

void HintButton::paint(Picture& picture) const {
  // Greyed once the game has ended, as Undo and Redo are: its caption is written in the dark
  // ink then, sunk into the slab.
  const bool ended = board_.state().Konec != 0;
  picture.add(SpriteItem{sprite(), ended ? 1 : 0, position()});
  TextStyle caption = kHintCaptionStyle;
  if (ended) caption.ink = Ink::Dark;
  picture.add(TextItem{"Hint", caption, {position().x + 18, position().y}});
}

}  // namespace pegleap
