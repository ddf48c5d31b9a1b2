// The images the game names, with the hit box each one gives its objects.
#pragma once

#include "platform/geometry.hpp"

namespace pegleap {

// Portable code only names an image and a frame; what it looks like is the frontend's business.
enum class Sprite {
  None,           // no image and no hit box (the back-key handler)
  Hole,           // frames: 0 plain, 1 target
  Peg,            // frames: 0 plain, 1 selected, 2 to be removed
  Restart,        // the board's restart button
  GoChooseBoard,  // after-game button to the first selection page
  GoMainMenu,     // after-game button to the main menu
  ButtonPlay,
  ButtonInfo,
  ButtonExit,
  ArrowLeft,
  ArrowRight,
  BoardButton,  // frames: 0 no mark, 1..3 a best of one, two, three pegs
  // Beyond the rules: the additions' buttons and marks.
  Undo,         // frames: 0 can undo, 1 nothing to undo
  Redo,         // frames: 0 can redo, 1 nothing to redo
  Hint,         // the hint button
  Back,         // the on-screen back button
  SoundToggle,  // frames: 0 sound on, 1 sound off
  HintMark,     // frames: 0 the peg the hint moves, 1 the hole it lands in
  Cursor,       // the keyboard's cursor over a hole
  PegLeaving,   // frames 0..3: a peg taken off the board, fading away
  ShowMe,       // frames: 0 can show the best line, 1 nothing to show
  Pill,         // a plain button for a caption (the main menu's daily puzzle and record)
};

constexpr const char* spriteName(Sprite sprite) {
  switch (sprite) {
    case Sprite::None: return "None";
    case Sprite::Hole: return "Hole";
    case Sprite::Peg: return "Peg";
    case Sprite::Restart: return "Restart";
    case Sprite::GoChooseBoard: return "GoChooseBoard";
    case Sprite::GoMainMenu: return "GoMainMenu";
    case Sprite::ButtonPlay: return "ButtonPlay";
    case Sprite::ButtonInfo: return "ButtonInfo";
    case Sprite::ButtonExit: return "ButtonExit";
    case Sprite::ArrowLeft: return "ArrowLeft";
    case Sprite::ArrowRight: return "ArrowRight";
    case Sprite::BoardButton: return "BoardButton";
    case Sprite::Undo: return "Undo";
    case Sprite::Redo: return "Redo";
    case Sprite::Hint: return "Hint";
    case Sprite::Back: return "Back";
    case Sprite::SoundToggle: return "SoundToggle";
    case Sprite::HintMark: return "HintMark";
    case Sprite::Cursor: return "Cursor";
    case Sprite::PegLeaving: return "PegLeaving";
    case Sprite::ShowMe: return "ShowMe";
    case Sprite::Pill: return "Pill";
  }
  return "?";
}

// Hit boxes are centred on the object's position. Holes and pegs are 64 x 64 so that a press
// within 32 px of a lattice point counts and no point lies over two holes (the pitch is 72).
constexpr Size spriteSize(Sprite sprite) {
  switch (sprite) {
    case Sprite::None: return {0, 0};
    case Sprite::Hole:
    case Sprite::Peg: return {64, 64};
    case Sprite::Restart: return {240, 84};
    case Sprite::GoChooseBoard:
    case Sprite::GoMainMenu: return {380, 104};
    case Sprite::ButtonPlay:
    case Sprite::ButtonInfo:
    case Sprite::ButtonExit: return {360, 110};
    case Sprite::ArrowLeft:
    case Sprite::ArrowRight: return {150, 100};
    case Sprite::BoardButton: return {172, 172};
    case Sprite::Undo:
    case Sprite::Redo: return {120, 84};
    case Sprite::Hint: return {200, 76};
    case Sprite::Back: return {76, 76};
    case Sprite::SoundToggle: return {96, 96};
    case Sprite::HintMark:
    case Sprite::PegLeaving: return {64, 64};
    case Sprite::Cursor: return {72, 72};
    case Sprite::ShowMe: return {200, 76};
    case Sprite::Pill: return {220, 76};
  }
  return {0, 0};
}

}  // namespace pegleap
