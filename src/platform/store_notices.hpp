// What the player is told when the store could not keep a result, or had to start afresh: the
// board says it after a game, and the browser, whose saves end after the game has gone on, when
// its transaction ends.
#pragma once

namespace pegleap {

inline constexpr const char* kNotSavedMessage =
    "Your result could not be saved, so this board keeps its old best.";

// After a damaged file was set aside (as game.ini.damaged-<time>, beside the new one); the name
// is too long for a dialog, and the README says where to find it.
inline constexpr const char* kSetAsideMessage =
    "Your results file was damaged. It is kept aside, untouched, and a new one keeps your "
    "results from now on.";

// When the result was kept but the player's record of games (a file of its own) could not be.
inline constexpr const char* kRecordNotSavedMessage =
    "This game could not be counted in your record of games.";

// The same for the player's record of games, which is kept in a file of its own.
inline constexpr const char* kRecordSetAsideMessage =
    "Your record of games was damaged. It is kept aside, untouched, and a new one counts your "
    "games from now on.";

}  // namespace pegleap
