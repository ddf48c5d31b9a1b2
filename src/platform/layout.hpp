// Where the game's objects stand on the 592 x 1052 canvas.
#pragma once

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
inline constexpr Size kBannerSize{592, 92};

// Board screen: the restart button below the board; the after-game buttons over the board.
inline constexpr Point kRestartButton{kCentreX, 850};
inline constexpr Point kGoChooseBoardButton{kCentreX, 430};
inline constexpr Point kGoMainMenuButton{kCentreX, 570};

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
