// Where the real game keeps game.ini: the directory SDL gives the game for its own files.
#pragma once

#include <filesystem>

namespace pegleap::sdl {

// SDL's preference directory for the game; an empty path (with one line on stderr) when there
// is none, in which case the game plays on without keeping results.
std::filesystem::path storageDirectory();

}  // namespace pegleap::sdl
