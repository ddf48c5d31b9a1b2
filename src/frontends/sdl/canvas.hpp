// The renderer with everything drawing needs: the letterbox, the painted textures and the text.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "art/art.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/text.hpp"
#include "platform/geometry.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace pegleap::sdl {

// Images are painted by the art code at the output's real scale the first time they are drawn,
// and kept until the scale changes; so only what a screen shows is ever painted.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, FontFiles fonts);

  // Reads the renderer's output size (real pixels, HiDPI included); true when it changed.
  bool refreshSize();
  const Letterbox& box() const { return box_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Text& text() { return text_; }

  SDL_Texture* sprite(Sprite sprite, int frame);
  // A board's card, kept under the card's key.
  SDL_Texture* boardCard(const BoardCardItem& card);
  SDL_Texture* backdrop(Backdrop backdrop);
  SDL_Texture* banner();
  // A plain rounded rectangle of a logical size, for the dialogs.
  SDL_Texture* roundedRect(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge);

  // The cache's names of the images, and a way to hand in an image painted elsewhere (on a worker
  // thread, at start-up); it is taken only when it was painted for the present scale.
  static std::string spriteKey(Sprite sprite, int frame);
  static std::string backdropKey(Backdrop backdrop);
  void adopt(const std::string& key, double scale, const art::Image& image, Blend blend,
             ByteOrder order);

  // Draws a texture with its centre on a logical point, or its top-left corner on one.
  void drawCentred(SDL_Texture* texture, Point centre);
  void drawAt(SDL_Texture* texture, Point topLeft);
  // Fills the whole output, letterbox included.
  void fillOutput(art::Rgba8 colour);

 private:
  template <class Paint>
  SDL_Texture* cached(const std::string& key, Paint paint, Blend blend = Blend::Alpha);

  SDL_Renderer* renderer_;
  Letterbox box_;
  bool sized_ = false;
  Text text_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace pegleap::sdl
