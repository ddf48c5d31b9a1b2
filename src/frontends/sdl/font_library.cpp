// Finding SDL_ttf's and fontconfig's functions by name; the libraries stay loaded until the
// process ends.
#include "frontends/sdl/font_library.hpp"

#include <dlfcn.h>

#include <string>

namespace pegleap::sdl {

namespace {

// The loader's own calls, not SDL_LoadObject: the first caller is a worker thread that runs
// while SDL_Init does, and SDL's error message is one for the whole process.
template <class Function>
bool find(void* library, const char* name, Function& function, std::string& problem) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr && problem.empty()) problem = std::string("it has no ") + name;
  return function != nullptr;
}

void* openFile(const char* file, std::string& problem) {
  void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr && problem.empty()) {
    const char* error = ::dlerror();
    problem = error != nullptr ? error : file;
  }
  return library;
}

std::string& problemText() {
  static std::string text;
  return text;
}

const FontLibrary* load() {
  std::string& problem = problemText();
  void* text = openFile(kTextLibraryFile, problem);
  void* fonts = openFile(kFontconfigLibraryFile, problem);
  if (text == nullptr || fonts == nullptr) return nullptr;
  static FontLibrary library;
  FontLibrary& l = library;
  const bool complete =
      find(text, "TTF_WasInit", l.WasInit, problem) && find(text, "TTF_Init", l.Init, problem) &&
      find(text, "TTF_OpenFont", l.OpenFont, problem) &&
      find(text, "TTF_CloseFont", l.CloseFont, problem) &&
      find(text, "TTF_RenderUTF8_Blended", l.RenderUTF8_Blended, problem) &&
      find(text, "TTF_RenderUTF8_Blended_Wrapped", l.RenderUTF8_Blended_Wrapped, problem) &&
      find(text, "TTF_SetFontWrappedAlign", l.SetFontWrappedAlign, problem) &&
      find(fonts, "FcInitLoadConfigAndFonts", l.InitLoadConfigAndFonts, problem) &&
      find(fonts, "FcConfigDestroy", l.ConfigDestroy, problem) &&
      find(fonts, "FcConfigSubstitute", l.ConfigSubstitute, problem) &&
      find(fonts, "FcDefaultSubstitute", l.DefaultSubstitute, problem) &&
      find(fonts, "FcFontMatch", l.FontMatch, problem) &&
      find(fonts, "FcPatternCreate", l.PatternCreate, problem) &&
      find(fonts, "FcPatternDestroy", l.PatternDestroy, problem) &&
      find(fonts, "FcPatternAddString", l.PatternAddString, problem) &&
      find(fonts, "FcPatternAddInteger", l.PatternAddInteger, problem) &&
      find(fonts, "FcPatternAddBool", l.PatternAddBool, problem) &&
      find(fonts, "FcPatternGetString", l.PatternGetString, problem) &&
      find(fonts, "FcPatternGetInteger", l.PatternGetInteger, problem);
  // A library that lacks a function is left loaded: unloading FreeType or GLib is not safe.
  return complete ? &library : nullptr;
}

}  // namespace

const FontLibrary* FontLibrary::open() {
  static const FontLibrary* const library = load();
  return library;
}

const char* FontLibrary::problem() {
  open();
  return problemText().c_str();
}

}  // namespace pegleap::sdl
