// The play state: the one record of shared values that the board's rules read and write.
#pragma once

#include <vector>

#include "platform/runtime.hpp"

namespace pegleap {

class dirka;
class checker;

// The names are the game's own and stay as they are: they are Russian words in Latin letters,
// kept because results, transcripts and the rules' description use them. In plain English:
//   KolFish  "number of pegs" (fishka: a game piece)   KolDir  "number of holes" (dyrka: hole)
//   mas_dirka  "array of holes"   Obj_mas_fish  "array of peg objects"
//   hod      "move": a move is under way (a peg is selected and no jump has ended it)
//   XDirki, YDirki  "x, y of the hole": the target of the jump being marked
//   XFish, YFish    "x, y of the peg": the selected peg of that jump
//   Konec    "end": the end of this game has been handled
//   End      the last end check's finding; KolHod "number of moves": pegs that can still jump
struct PlayState {
  int KolFish = 0;                     // pegs of the board, jumped-over ones included
  int KolDir = 0;                      // holes of the board
  std::vector<dirka*> mas_dirka;       // every hole; valid while its board screen lives
  std::vector<checker*> Obj_mas_fish;  // every peg created for the board
  ObjectId ID = 0;                     // the selected peg, or 0
  int XX = 0;                          // where the selected peg stood when it was selected
  int YY = 0;
  int hod = 0;     // 1 from the press that selects a peg until a jump completes
  int XDirki = 0;  // the target hole of the jump UdalyaemieFishki last marked
  int YDirki = 0;
  int XFish = 0;  // the selected peg of that jump
  int YFish = 0;
  int Konec = 0;   // 1 once the end of the game on this board has been handled
  int End = 0;     // 1 when the last end check found no live peg with a jump
  int KolHod = 0;  // live pegs with a jump, as the last end check counted them
};

}  // namespace pegleap
