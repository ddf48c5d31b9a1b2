// Asking fontconfig for DejaVu Sans, and making sure that what it answers really is DejaVu Sans.
#include "frontends/sdl/fonts.hpp"

#include <cstring>
#include <filesystem>

#include "frontends/sdl/font_library.hpp"

namespace pegleap::sdl {

namespace {

// fontconfig always answers with its closest font, so the family is checked: a stand-in font
// would lay the captions out differently from what the game was drawn for.
std::optional<std::string> match(const FontLibrary& fc, FcConfig* config, int weight) {
  FcPattern* pattern = fc.PatternCreate();
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  fc.PatternAddInteger(pattern, FC_WEIGHT, weight);
  fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc.PatternAddBool(pattern, FC_SCALABLE, FcTrue);
  fc.ConfigSubstitute(config, pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = fc.FontMatch(config, pattern, &result);
  fc.PatternDestroy(pattern);
  if (font == nullptr) return std::nullopt;

  std::optional<std::string> file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  int foundWeight = 0;
  if (fc.PatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(family), "DejaVu Sans") == 0 &&
      fc.PatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
      fc.PatternGetInteger(font, FC_WEIGHT, 0, &foundWeight) == FcResultMatch &&
      (weight != FC_WEIGHT_BOLD || foundWeight >= FC_WEIGHT_DEMIBOLD)) {
    std::error_code error;
    const char* name = reinterpret_cast<const char*>(path);
    if (std::filesystem::is_regular_file(name, error)) file = name;
  }
  fc.PatternDestroy(font);
  return file;
}

}  // namespace

std::optional<FontFiles> findFonts() {
  const FontLibrary* library = FontLibrary::open();
  if (library == nullptr) return std::nullopt;
  const FontLibrary& fc = *library;
  FcConfig* config = fc.InitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<FontFiles> files;
  if (auto regular = match(fc, config, FC_WEIGHT_REGULAR)) {
    auto bold = match(fc, config, FC_WEIGHT_BOLD);
    files = FontFiles{*regular, bold ? *bold : *regular};
  }
  fc.ConfigDestroy(config);
  return files;
}

std::string missingFontsMessage() {
  if (FontLibrary::open() == nullptr) {
    return std::string("pegleap: cannot load the libraries that draw text (") +
           FontLibrary::problem() + "); install libsdl2-ttf-2.0-0 and libfontconfig1";
  }
  return kMissingFontMessage;
}

}  // namespace pegleap::sdl
