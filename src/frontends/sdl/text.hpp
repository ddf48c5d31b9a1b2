// Text over the art: DejaVu Sans rendered by SDL_ttf at the window's real resolution, with a
// shadow.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontends/sdl/draw_log.hpp"
#include "frontends/sdl/fonts.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/texture_cache.hpp"
#include "platform/geometry.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

struct TextLine {
  std::string text;
  TextStyle style;
};

// How wrapped text is broken into lines: greedily, as many words on a line as fit, or balanced,
// in as many lines but as even as they can be (a dialog's text, platform/balanced_wrap.hpp).
enum class Breaks { Greedy, Balanced };

// A piece of text as it is drawn: on one line (a wrap width of 0), or wrapped to a logical width
// and aligned in it.
struct TextPiece {
  std::string text;
  TextStyle style;
  int wrapWidth = 0;
  Align align = Align::Centre;
  Breaks breaks = Breaks::Greedy;
};

// FreeType lets threads render side by side, each with faces of its own, as long as faces are
// opened and closed one at a time: so every face is opened and closed under one lock. (The first
// screen's lines are rendered on a thread of their own while the window opens.)
struct FontCloser {
  void operator()(TTF_Font* font) const;
};
using Font = std::unique_ptr<TTF_Font, FontCloser>;
// Open faces by device pixel size and boldness.
using FontsBySize = std::map<std::pair<int, bool>, Font>;

// Lines rendered ahead, on a worker thread while the window is still being opened, for the scale
// the window is likely to have, with the fonts opened for them. A Text at that scale takes them
// over; at any other they are dropped, and the lines are rendered afresh when they are drawn.
class PreparedText {
 public:
  PreparedText(const FontFiles& files, double scale, const std::vector<TextLine>& lines);

 private:
  friend class Text;
  double scale_ = 0;
  FontsBySize fonts_;
  std::vector<std::pair<std::string, Surface>> lines_;  // cache key, white rendering
};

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
  // Takes over lines and fonts prepared for the present scale; others are dropped.
  void adopt(PreparedText&& prepared);

  // The rendered lines are kept as the canvas keeps its images: those the picture on show uses,
  // and of the others no more than `bytes`, the most recently used.
  void setBudget(std::size_t bytes) { rendered_.setBudget(bytes); }
  void beginPicture() { rendered_.beginPicture(); }
  // Renders the lines a picture shows that are not kept yet, ahead of drawing them.
  void prepare(const Picture& picture);
  void trim() { rendered_.trim(); }
  const TextureCache& rendered() const { return rendered_; }

  // The white rendering of a piece at a letterbox's scale, with a face of its own: the very
  // rendering a Text at that scale makes of the piece.
  static Surface renderAside(const FontFiles& files, const Letterbox& box, const TextPiece& piece);
  // The texture a white rendering is kept as; none when there is no rendering.
  static Texture whiteTexture(SDL_Renderer* renderer, const Surface& white);

  // From now on every piece of text drawn is noted in `log` (none: nothing is).
  void logInto(DrawLog* log) { log_ = log; }

  // One line, its centre at a logical point.
  void drawLine(const std::string& text, TextStyle style, Point centre);
  // Text wrapped to a logical width, its top edge at `top`; gives its height in logical pixels.
  int drawWrapped(const std::string& text, TextStyle style, int left, int top, int width,
                  Align align, Breaks breaks = Breaks::Greedy);
  // The logical height the wrapped text would take.
  int wrappedHeight(const std::string& text, TextStyle style, int width, Align align,
                    Breaks breaks = Breaks::Greedy);

 private:
  // One white rendering of the line; the text and its shadow are that one texture drawn
  // twice, tinted, so each line costs the font one rendering, not two.
  struct Rendered {
    SDL_Texture* text = nullptr;
    int width = 0;  // device pixels
    int height = 0;
  };
  TTF_Font* font(TextStyle style);
  // The rendered text, from the cache; no texture when it cannot be rendered.
  Rendered render(const std::string& text, TextStyle style, int wrapWidth, Align align,
                  Breaks breaks = Breaks::Greedy);
  // Keeps a white rendering's texture under its cache key; none when there is none.
  Rendered keep(const std::string& key, Texture texture);
  // Draws the rendering with its top left corner at a device point, noting it as `text`.
  void blit(const Rendered& rendered, int deviceX, int deviceY, Ink ink, const std::string& text);
  void dropCaches();

  SDL_Renderer* renderer_;
  FontFiles files_;
  Letterbox box_;
  FontsBySize fonts_;  // a face that failed to open is kept as null, so it is not tried again
  TextureCache rendered_;
  DrawLog* log_ = nullptr;
};

}  // namespace pegleap::sdl
