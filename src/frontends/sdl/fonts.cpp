// Finding DejaVu Sans where the distributions install it, or else by asking fontconfig, and making
// sure that what is found really is DejaVu Sans.
#include "frontends/sdl/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pegleap::sdl {

namespace {

// fontconfig always answers with its closest font, so the family is checked: a stand-in font
// would lay the captions out differently from what the game was drawn for.
std::optional<std::string> match(FcConfig* config, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return std::nullopt;

  std::optional<std::string> file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  int foundWeight = 0;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(family), "DejaVu Sans") == 0 &&
      FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
      FcPatternGetInteger(font, FC_WEIGHT, 0, &foundWeight) == FcResultMatch &&
      (weight != FC_WEIGHT_BOLD || foundWeight >= FC_WEIGHT_DEMIBOLD)) {
    std::error_code error;
    const char* name = reinterpret_cast<const char*>(path);
    if (std::filesystem::is_regular_file(name, error)) file = name;
  }
  FcPatternDestroy(font);
  return file;
}

// Where Debian and Ubuntu, Fedora and Arch put the two faces.
constexpr std::array<const char*, 3> kUsualFolders{"/usr/share/fonts/truetype/dejavu/",
                                                   "/usr/share/fonts/dejavu-sans-fonts/",
                                                   "/usr/share/fonts/TTF/"};

// Both faces from the first usual folder that holds them: a look at two files, where asking
// fontconfig reads all of its caches first (5 ms, as the game starts).
std::optional<FontFiles> findInUsualFolders() {
  for (const char* folder : kUsualFolders) {
    FontFiles found{std::string(folder) + "DejaVuSans.ttf",
                    std::string(folder) + "DejaVuSans-Bold.ttf"};
    if (holdsDejaVuSans(found.regular, false) && holdsDejaVuSans(found.bold, true)) return found;
  }
  return std::nullopt;
}

bool configuredByHand() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

bool holdsDejaVuSans(const std::string& file, bool bold) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool holds = false;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    holds = face->family_name != nullptr && std::strcmp(face->family_name, "DejaVu Sans") == 0 &&
            ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold &&
            (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return holds;
}

std::optional<FontFiles> findFonts() {
  // Whoever points fontconfig at a configuration of their own gets the fonts it gives, and only
  // those.
  if (!configuredByHand()) {
    if (auto usual = findInUsualFolders()) return usual;
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<FontFiles> files;
  if (auto regular = match(config, FC_WEIGHT_REGULAR)) {
    auto bold = match(config, FC_WEIGHT_BOLD);
    files = FontFiles{*regular, bold ? *bold : *regular};
  }
  FcConfigDestroy(config);
  return files;
}

}  // namespace pegleap::sdl
