// The names of the screens that are not boards; every other screen is named by its board key.
#pragma once

namespace pegleap {

inline constexpr const char* kMainMenu = "Main_menu";
inline constexpr const char* kInfoRoom = "Info_room";
inline constexpr const char* kChooseBoard = "Choose_board";
inline constexpr const char* kChooseBoardNormal = "Choose_board_normal";
// Beyond the rules: the daily puzzle, a board screen of its own, and the player's record.
inline constexpr const char* kDailyPuzzle = "Daily_puzzle";
inline constexpr const char* kRecordRoom = "Record_room";

}  // namespace pegleap
