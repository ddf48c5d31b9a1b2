// The play state: the one record of shared values that the board's rules read and write.
#pragma once

#include <vector>

#include "platform/runtime.hpp"

namespace pegleap {

class dirka;
class checker;

struct PlayState {
  int KolFish = 0;                     // pegs of the board, jumped-over ones included
  int KolDir = 0;                      // holes of the board
  std::vector<dirka*> mas_dirka;       // every hole; valid while its board screen lives
  std::vector<checker*> Obj_mas_fish;  // every peg created for the board
  ObjectId ID = 0;                     // the selected peg, or 0
  int XX = 0;                          // where the selected peg stood when it was selected
  int YY = 0;
  int hod = 0;  // 1 from the press that selects a peg until a jump completes
  int XDirki = 0;
  int YDirki = 0;
  int XFish = 0;
  int YFish = 0;
  int Konec = 0;   // 1 once the end of the game on this board has been handled
  int End = 0;     // 1 when the last end check found no live peg with a jump
  int KolHod = 0;  // live pegs with a jump, as the last end check counted them
};

}  // namespace pegleap
