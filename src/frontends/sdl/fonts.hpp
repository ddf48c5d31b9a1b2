// Finding the game's fonts, DejaVu Sans and DejaVu Sans Bold, where distributions install them or
// through fontconfig.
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

// Whether the file is a font of the family DejaVu Sans, upright, in its bold face or its regular
// one as asked; false for a file that is missing or is no font.
bool holdsDejaVuSans(const std::string& file, bool bold);

inline constexpr const char* kMissingFontMessage =
    "pegleap: cannot find the DejaVu Sans font; install fonts-dejavu-core";

}  // namespace pegleap::sdl
