// Where the real game keeps game.ini: the folder "pegleap" in the XDG data home.
#pragma once

#include <filesystem>

namespace pegleap::sdl {

// The game's folder, made when missing; an empty path (with one line on stderr) when there is
// none, in which case the game plays on without keeping results.
std::filesystem::path storageDirectory();

}  // namespace pegleap::sdl
