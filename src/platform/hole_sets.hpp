// The two sets of holes a board is drilled with, on the 7 x 7 lattice every board shares.
#pragma once

#include <array>
#include <string_view>

namespace pegleap {

enum class HoleSet { Holes33, Holes37 };

inline constexpr std::array<std::string_view, 7> kHoles33 = {
    "--...--", "--...--", ".......", ".......", ".......", "--...--", "--...--",
};
inline constexpr std::array<std::string_view, 7> kHoles37 = {
    "--...--", "-.....-", ".......", ".......", ".......", "-.....-", "--...--",
};

// The hole set as seven rows of seven cells, row 0 first: '.' a hole, '-' none.
constexpr const std::array<std::string_view, 7>& holeSetGrid(HoleSet set) {
  return set == HoleSet::Holes37 ? kHoles37 : kHoles33;
}

}  // namespace pegleap
