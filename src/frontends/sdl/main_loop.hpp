// The real game: its window, its facilities, and the loop that runs 60 frames a second.
#pragma once

namespace pegleap::sdl {

// Runs the game until it ends or its window is closed; gives the process's exit status.
int runGame();

}  // namespace pegleap::sdl
