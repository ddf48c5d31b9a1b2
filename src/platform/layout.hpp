// Where the game's objects stand on the 592 x 1052 canvas.
#pragma once

#include "platform/banner_state.hpp"
#include "platform/geometry.hpp"

namespace pegleap::layout {

// The board lattice: cell (c, r) lies at x = 80 + 72 c, y = 280 + 72 r.
inline constexpr int kLatticeLeft = 80;
inline constexpr int kLatticeTop = 280;
inline constexpr int kLatticePitch = 72;
inline constexpr int kLatticeCells = 7;

constexpr Point cellPoint(int column, int row) {
  return {kLatticeLeft + kLatticePitch * column, kLatticeTop + kLatticePitch * row};
}

inline constexpr int kCentreX = kCanvasWidth / 2;

// The advert banner covers the top strip while a board is played.
inline constexpr Point kBannerOrigin{0, 0};
using ::pegleap::kBannerSize;

// Areas of the backdrops that are made to hold the screens' texts, in logical pixels.
struct TextArea {
  int left, top, right, bottom;
  constexpr Rect rect() const { return {left, top, right - left, bottom - top}; }
  constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};
inline constexpr TextArea kMenuTitleArea{40, 150, 552, 350};
inline constexpr TextArea kPageTitleArea{60, 74, 532, 126};  // "Choose a board"
// Inside the info page's panel, which begins below the back arrow at the top left.
inline constexpr TextArea kInfoTextArea{60, 124, 532, 1000};

// The Restart button carries its icon at the left: its caption sits best centred this many
// logical pixels right of the button's centre.
inline constexpr int kRestartCaptionShift = 24;
// A board's card keeps a plain strip this tall along its bottom edge for the board's name.
inline constexpr int kBoardButtonLabelHeight = 40;

// Board screen: the restart button below the board; the after-game buttons over the board.
inline constexpr Point kRestartButton{kCentreX, 850};
inline constexpr Point kGoChooseBoardButton{kCentreX, 430};
inline constexpr Point kGoMainMenuButton{kCentreX, 570};

// Beyond the rules. Board screen: undo and redo beside the restart button, the hint and Show me
// below it, the back button under the banner at the left; the board's name, its counters and
// what is still possible stand between the banner and the board.
inline constexpr Point kUndoButton{86, 850};
inline constexpr Point kRedoButton{506, 850};
// Hint and Show me (200 wide each) side by side, 20 apart, the pair centred under Restart.
inline constexpr Point kHintButton{186, 955};
inline constexpr Point kShowMeButton{406, 955};
inline constexpr Point kBoardBackButton{50, 142};
inline constexpr Point kBoardNameLine{kCentreX, 124};
inline constexpr Point kBoardCountersLine{kCentreX, 166};
inline constexpr Point kBoardAdviceLine{kCentreX, 204};
// The other screens have no banner: their back button sits in the top left corner.
inline constexpr Point kScreenBackButton{50, 50};
// The main menu's sound switch, in the bottom right corner.
inline constexpr Point kSoundButton{526, 986};
// The main menu's daily puzzle and record, side by side below Exit.
inline constexpr Point kDailyButton{135, 920};
inline constexpr Point kRecordButton{365, 920};
// Selection pages: the page number and the count of medals, in one line under the title.
inline constexpr Point kPageInfoLine{kCentreX, 150};

// Main menu: Play, Info, Exit in one column from the top down.
inline constexpr Point kPlayButton{kCentreX, 520};
inline constexpr Point kInfoButton{kCentreX, 660};
inline constexpr Point kExitButton{kCentreX, 800};

// Selection pages: three columns, four rows, the arrows side by side below them.
inline constexpr int kPageColumns[3] = {106, 296, 486};
inline constexpr int kPageRows[4] = {250, 440, 630, 820};
inline constexpr Point kLeftArrow{196, 980};
inline constexpr Point kRightArrow{396, 980};

constexpr Point pageButton(int row, int column) {
  return {kPageColumns[column], kPageRows[row]};
}

}  // namespace pegleap::layout
