// SDL_ttf and fontconfig, opened by the thread that first needs them rather than when the program
// is loaded.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace pegleap::sdl {

// SDL_ttf and fontconfig bring eleven libraries with them (FreeType, HarfBuzz, GLib, libpng and
// theirs), whose loading alone put more than two milliseconds before main(). The game opens them
// on the thread that finds the fonts and renders the main menu's lines while SDL opens the
// window, where they cost the first frame nothing. The headers give the functions' types; the
// functions themselves come from the libraries at run time.
struct FontLibrary {
  decltype(&TTF_WasInit) WasInit = nullptr;
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
  decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;

  decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) ConfigDestroy = nullptr;
  decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&FcFontMatch) FontMatch = nullptr;
  decltype(&FcPatternCreate) PatternCreate = nullptr;
  decltype(&FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&FcPatternAddString) PatternAddString = nullptr;
  decltype(&FcPatternAddInteger) PatternAddInteger = nullptr;
  decltype(&FcPatternAddBool) PatternAddBool = nullptr;
  decltype(&FcPatternGetString) PatternGetString = nullptr;
  decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;

  // Both libraries, opened once by whichever thread asks first (the others wait for it); null
  // when one of them or one of its functions is missing, and then problem() says which.
  static const FontLibrary* open();
  // What went wrong in open(), for the player: empty when nothing did.
  static const char* problem();
};

inline constexpr const char* kTextLibraryFile = "libSDL2_ttf-2.0.so.0";
inline constexpr const char* kFontconfigLibraryFile = "libfontconfig.so.1";

}  // namespace pegleap::sdl
