// Board keys are the game's own names; the buttons show short English names for them.
#include "frontends/sdl/board_names.hpp"

#include <array>
#include <utility>

namespace pegleap::sdl {

// Scans a fixed table for an exact, case-sensitive match, so "R_Arrow" gives "Arrow" and
// "R_Arrow2" gives "Arrow II". The result is a string of its own, so it may outlive the key passed
// in.
std::string boardName(std::string_view key) {
  // The size is written out, so a new row needs it raised too, or the table does not compile.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames{{
      {"R36_37_france", "French"},
      {"R32_33_english", "English"},
      {"R32_33_english_corner", "Corner"},
      {"R_BigSquare", "Big square"},
      {"R_Arrow", "Arrow"},
      {"R33_Blower", "Blower"},
      {"R_Pyramid", "Pyramid"},
      {"R_Romb33", "Diamond"},
      {"R_Arrow2", "Arrow II"},
      {"R_H1433", "Letter H"},
      {"RCrest", "Cross"},
      {"R_SmallSquare", "Small square"},
      {"R_Node", "Knot"},
      {"R_Ganteli", "Dumbbell"},
      {"R_Arrow3", "Arrow III"},
      {"R_NLO", "UFO"},
      {"R_Dinya", "Melon"},
      {"R_Molot", "Hammer"},
      {"R_Granat", "Grenade"},
      {"R_Tetris", "Tetris"},
      {"R_Grid", "Grid"},
      {"R_Airplane", "Airplane"},
      {"R_Android", "Robot"},
      {"R_Arrow4", "Arrow IV"},
  }};
  for (const auto& [boardKey, name] : kNames) {
    if (boardKey == key) return std::string(name);
  }
  // An unlisted key, the empty one included, comes back unchanged.
  return std::string(key);
}

}  // namespace pegleap::sdl
