// Asking fontconfig for DejaVu Sans, and making sure that what it answers really is DejaVu Sans.
#include "frontends/sdl/fonts.hpp"

#include <fontconfig/fontconfig.h>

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

}  // namespace

std::optional<FontFiles> findFonts() {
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
