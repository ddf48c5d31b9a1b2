// The renderer with everything drawing needs: the letterbox, the painted textures and the text.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>
#include <string>

#include "art/art.hpp"
#include "frontends/sdl/draw_log.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/paint_jobs.hpp"
#include "frontends/sdl/text.hpp"
#include "frontends/sdl/texture_cache.hpp"
#include "platform/geometry.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace pegleap::sdl {

// Images are painted by the art code at the output's real scale when a picture first needs them:
// before it is drawn, all that it needs and is not kept is painted at once, side by side on the
// painting threads, a backdrop in bands. A backdrop takes longer to paint than a frame lasts, but
// there are only five: each is kept once painted. Of the small images, what a screen shows is
// kept while it is on show; once it is left, its images are kept within a budget (see
// TextureCache). Everything goes when the scale changes.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, FontFiles fonts);

  // Reads the renderer's output size (real pixels, HiDPI included); true when it changed.
  bool refreshSize();
  // Whether the output's size now asks for another scale than the images were painted for.
  bool outputAsksNewScale() const;
  const Letterbox& box() const { return box_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Text& text() { return text_; }

  // Makes ready the images the picture shows: first lets go of those of the screen left beyond
  // their budget, then paints what is missing on the painting threads.
  void prepare(const Picture& picture);

  // The bytes that small images of no picture on show may keep.
  std::size_t keptBudget() const { return textures_.budget(); }
  const TextureCache& textures() const { return textures_; }
  const TextureCache& backdrops() const { return backdrops_; }

  SDL_Texture* sprite(Sprite sprite, int frame);
  // A board's card, kept under the card's key.
  SDL_Texture* boardCard(const BoardCardItem& card);
  SDL_Texture* backdrop(Backdrop backdrop);
  SDL_Texture* banner();
  // A plain rounded rectangle of a logical size, for the dialogs.
  SDL_Texture* roundedRect(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge);

  // The cache's names of the images, and a way to hand in an image painted elsewhere (at
  // start-up, while the window opens); it is taken only when it was painted for the present
  // scale. An image painted in bands comes as bands of one width, top to bottom.
  static std::string spriteKey(Sprite sprite, int frame);
  static std::string backdropKey(Backdrop backdrop);
  static std::string cardKey(const BoardCardItem& card);
  static std::string roundedKey(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge);
  void adopt(const std::string& key, double scale, std::span<const art::Image> bands, Blend blend,
             ByteOrder order);

  // Draws a texture with its centre on a logical point, or its top-left corner on one.
  void drawCentred(SDL_Texture* texture, Point centre);
  void drawAt(SDL_Texture* texture, Point topLeft);
  // Fills the whole output, letterbox included.
  void fillOutput(art::Rgba8 colour);
  // Fills the parts of the output beside the canvas, if the output is of another shape, with the
  // backdrop's felt carried on (painted for exactly that place), the banner's band above a
  // board, and a dialog's dim over both: called once the picture is drawn. What the canvas
  // covers is left to what is drawn there.
  void fillBars(const Picture& picture);

  // From now on every image and every piece of text drawn is noted in `log` (none: nothing is).
  void logInto(DrawLog* log) {
    log_ = log;
    text_.logInto(log);
  }

 private:
  template <class Paint>
  SDL_Texture* cached(const std::string& key, Paint paint, Blend blend = Blend::Alpha);
  // The backdrops' cache for a backdrop's key, the small images' for any other.
  TextureCache& cacheFor(const std::string& key);

  SDL_Renderer* renderer_;
  Letterbox box_;
  bool sized_ = false;
  Text text_;
  TextureCache textures_;
  TextureCache backdrops_;
  art::CardBases cardBases_;
  PaintPool pool_;
  DrawLog* log_ = nullptr;
};

}  // namespace pegleap::sdl
