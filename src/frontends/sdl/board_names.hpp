// The names the board buttons show under their miniatures.
#pragma once

#include <string>
#include <string_view>

namespace pegleap::sdl {

// The player-facing name of a board; a key without one shows as the key itself.
std::string boardName(std::string_view key);

}  // namespace pegleap::sdl
