// The renderer with everything drawing needs: the letterbox, the painted textures and the text.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "frontends/sdl/backdrop_store.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/paint_jobs.hpp"
#include "frontends/sdl/pieces_ahead.hpp"
#include "frontends/sdl/table_blend.hpp"
#include "frontends/sdl/text.hpp"
#include "frontends/sdl/text_ahead.hpp"
#include "frontends/sdl/texture_cache.hpp"
#include "platform/geometry.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace pegleap::sdl {

// Images are painted by the art code at the output's real scale when a picture first needs them:
// before it is drawn, all that it needs and is not kept is painted at once, side by side on the
// painting threads, a backdrop in bands. Once it is shown, the backdrops of the screens it leads
// to are painted ahead (see BackdropStore). What a screen shows is kept while it is on show; once
// it is left, only a budget of its small images is kept (see TextureCache), and everything goes
// when the scale changes.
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
  // their budgets, then paints what is missing on the painting threads.
  void prepare(const Picture& picture);
  // Once a picture is shown: paints ahead the backdrops of the screens it may lead to, and renders
  // the text it names (see TextAhead). It does not wait for them.
  void paintAhead(const Picture& picture);

  // The bytes that small images of no picture on show may keep: as many as the output's own.
  std::size_t keptBudget() const { return textures_.budget(); }
  const TextureCache& textures() const { return textures_; }
  const BackdropStore& backdrops() const { return backdrops_; }
  const art::CardBases& cardBases() const { return cardBases_; }
  const TextAhead& textAhead() const { return textAhead_; }
  const PiecesAhead& piecesAhead() const { return piecesAhead_; }
  // Makes the textures of what was made ahead, once it is all made (see TextAhead::madeEvent,
  // PiecesAhead::paintedEvent).
  void adoptAhead() {
    textAhead_.adopt();
    piecesAhead_.adopt();
  }
  // The pieces every board screen opens with, or soon shows, at the present scale.
  std::vector<PiecesAhead::Piece> boardPieces() const;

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
  static std::string cardKey(const BoardCardItem& card);
  static std::string roundedKey(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge);
  // The rounded rectangle's image at a letterbox's scale: for any thread.
  static art::Image paintRounded(const Letterbox& box, Size size, int radius, art::Rgba8 fill,
                                 art::Rgba8 edge);
  void adopt(const std::string& key, double scale, const art::Image& image, Blend blend,
             ByteOrder order);
  // The same, for an image painted in bands: bands of one width, top to bottom.
  void adopt(const std::string& key, double scale, std::span<const art::Image> bands, Blend blend,
             ByteOrder order);

  // Draws a texture with its centre on a logical point, or its top-left corner on one.
  void drawCentred(SDL_Texture* texture, Point centre);
  void drawAt(SDL_Texture* texture, Point topLeft);
  // Fills the whole output, letterbox included. A translucent colour is blended from a table
  // straight into the pixels, in bands on the painting threads, when the renderer draws into
  // pixels the canvas may reach (see TableBlend); the bytes are SDL's own either way.
  void fillOutput(art::Rgba8 colour);
  // Fills the parts of the output beside the canvas, if the output is of another shape, with the
  // backdrop's felt carried on (painted for exactly that place), the banner's band above a
  // board, and a dialog's dim over both: called once the picture is drawn. What the canvas
  // covers is left to what is drawn there.
  void fillBars(const Picture& picture);
  // Names the surface a renderer made by SDL_CreateSoftwareRenderer draws into; a window's
  // software renderer needs no naming.
  void drawInto(SDL_Surface* surface) { named_ = surface; }
  // Measures the tables of the dialog's dim and of the text for the pixels the renderer draws
  // into, if it has any the canvas may reach; paintAhead does, so the first frame is not kept
  // waiting for them. Until they are measured, SDL blends.
  void measureTables();
  // Whether what was drawn stays in the output's pixels until it is drawn over: so for the
  // software renderers, whose pixels the canvas may reach (see drawnSurface).
  bool keepsPixels() const { return drawnSurface(renderer_, named_) != nullptr; }
  // How many translucent fills were blended from a table so far.
  std::size_t filledFromTables() const { return filledFromTables_; }

 private:
  template <class Paint>
  SDL_Texture* cached(const std::string& key, Paint paint, Blend blend = Blend::Alpha);

  SDL_Renderer* renderer_;
  Letterbox box_;
  bool sized_ = false;
  Text text_;
  TextureCache textures_;
  art::CardBases cardBases_;
  PaintPool pool_;
  PaintPool::Handle basesAhead_;  // the cards' bases, while they are painted ahead
  BackdropStore backdrops_;
  TextAhead textAhead_;
  PiecesAhead piecesAhead_;
  SDL_Surface* named_ = nullptr;
  std::optional<TableBlend> blend_;  // the last translucent fill's, measured once
  std::size_t filledFromTables_ = 0;
};

}  // namespace pegleap::sdl
