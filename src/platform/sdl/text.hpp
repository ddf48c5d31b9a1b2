// Text over the art: DejaVu Sans rendered by SDL_ttf at the window's real resolution, with a
// shadow.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/geometry.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/sdl/image_texture.hpp"
#include "platform/sdl/letterbox.hpp"

namespace pegleap::sdl {

struct TextStyle {
  int size = 24;  // logical pixels
  bool bold = false;
};

enum class Align { Left, Centre };

class Text {
 public:
  Text(SDL_Renderer* renderer, FontFiles files);
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  // Opens both faces at the canvas's size: false when either file cannot be opened as a font.
  bool openable();

  // A new letterbox; a new scale drops the fonts and the rendered lines, made for the old one.
  void setLetterbox(const Letterbox& box);

  // One line, its centre at a logical point.
  void drawLine(const std::string& text, TextStyle style, Point centre);
  // Text wrapped to a logical width, its top edge at `top`; gives its height in logical pixels.
  int drawWrapped(const std::string& text, TextStyle style, int left, int top, int width,
                  Align align);
  // The logical height the wrapped text would take.
  int wrappedHeight(const std::string& text, TextStyle style, int width, Align align);

 private:
  // One white rendering of the line; the text and its shadow are that one texture drawn
  // twice, tinted, so each line costs the font one rendering, not two.
  struct Rendered {
    Texture text;
    int width = 0;  // device pixels
    int height = 0;
  };
  TTF_Font* font(TextStyle style);
  // The rendered text, from the cache; null when it cannot be rendered.
  const Rendered* render(const std::string& text, TextStyle style, int wrapWidth, Align align);
  void blit(const Rendered& rendered, int deviceX, int deviceY);
  void dropCaches();

  SDL_Renderer* renderer_;
  FontFiles files_;
  Letterbox box_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // by device pixel size and face
  std::unordered_map<std::string, Rendered> rendered_;
};

}  // namespace pegleap::sdl
