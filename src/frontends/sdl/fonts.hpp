// Finding the game's fonts, DejaVu Sans and DejaVu Sans Bold, through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace pegleap::sdl {

struct FontFiles {
  std::string regular;
  std::string bold;
};

// The files of DejaVu Sans and its bold face; nullopt when DejaVu Sans is not installed. A missing
// bold face falls back to the regular one, which only makes the captions thinner.
std::optional<FontFiles> findFonts();

inline constexpr const char* kMissingFontMessage =
    "pegleap: cannot find the DejaVu Sans font; install fonts-dejavu-core";

}  // namespace pegleap::sdl
