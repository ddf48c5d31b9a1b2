// Painting ahead of drawing, side by side on worker threads; caching per image, frame and scale
// within a budget in bytes; drawing through the letterbox.
#include "frontends/sdl/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <variant>

#include "art/palette.hpp"
#include "art/rounded_rect.hpp"
#include "frontends/sdl/dialog_drawer.hpp"
#include "frontends/sdl/paint_jobs.hpp"

namespace pegleap::sdl {

namespace {

// The small images of screens left that are kept, in windows' bytes: at a phone's size every
// card of both pages, the pieces, the buttons, the banner and the dialog's panel take nearly two
// windows, and with less the panel would be painted again on every visit.
constexpr std::size_t kSmallBudgetWindows = 3;

constexpr Backdrop kBackdrops[] = {Backdrop::Menu, Backdrop::Info, Backdrop::SelectionPage,
                                   Backdrop::Board33, Backdrop::Board37};

}  // namespace

std::string Canvas::roundedKey(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge) {
  auto code = [](art::Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
  };
  return "rounded " + std::to_string(size.w) + "x" + std::to_string(size.h) + " " +
         std::to_string(radius) + " " + code(fill) + " " + code(edge);
}

art::Image Canvas::paintRounded(const Letterbox& box, Size size, int radius, art::Rgba8 fill,
                                art::Rgba8 edge) {
  return art::paintRoundedRect(box.device(size.w), box.device(size.h), radius * box.scale,
                               std::max(1.0, 2 * box.scale), fill, edge);
}

namespace {

bool leadsToPage(const Picture& picture) {
  return std::find(picture.upcoming.begin(), picture.upcoming.end(), Backdrop::SelectionPage) !=
         picture.upcoming.end();
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer),
      text_(renderer, fonts),
      backdrops_(renderer, pool_),
      textAhead_(renderer, pool_, std::move(fonts)),
      piecesAhead_(renderer, pool_) {
  text_.drawDirect(&pool_, &named_);
  text_.takeAheadFrom([this](const std::string& key) { return textAhead_.takeText(key); });
  refreshSize();
}

bool Canvas::refreshSize() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  if (sized_ && width == box_.outputWidth && height == box_.outputHeight) return false;
  sized_ = true;
  const Letterbox fitted = Letterbox::fit(width, height);
  // Every image was painted for one scale; at another it would be blurred or the wrong size.
  if (fitted.scale != box_.scale) {
    textures_.clear();
    cardBases_.clear();
  }
  piecesAhead_.setScale(fitted.scale);
  box_ = fitted;
  backdrops_.setScale(box_.scale);
  const std::size_t window = static_cast<std::size_t>(width) * height * 4;
  textures_.setBudget(kSmallBudgetWindows * window);
  text_.setLetterbox(box_);
  text_.setBudget(window);
  textAhead_.setBox(box_);
  textAhead_.setBudget(window);
  return true;
}

bool Canvas::outputAsksNewScale() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  return Letterbox::fit(width, height).scale != box_.scale;
}

template <class Paint>
SDL_Texture* Canvas::cached(const std::string& key, Paint paint, Blend blend) {
  if (textures_.contains(key)) return textures_.find(key);
  // A texture that could not be made is remembered as null, so it is not painted every frame.
  return textures_.put(key, makeTexture(renderer_, paint(), blend));
}

std::string Canvas::spriteKey(Sprite sprite, int frame) {
  return "sprite " + std::to_string(static_cast<int>(sprite)) + " " + std::to_string(frame);
}

std::string Canvas::backdropKey(Backdrop backdrop) {
  return "backdrop " + std::to_string(static_cast<int>(backdrop));
}

std::string Canvas::cardKey(const BoardCardItem& card) {
  return "board " + card.key + " " + std::to_string(card.frame);
}

void Canvas::adopt(const std::string& key, double scale, const art::Image& image, Blend blend,
                   ByteOrder order) {
  adopt(key, scale, std::span<const art::Image>(&image, 1), blend, order);
}

void Canvas::adopt(const std::string& key, double scale, std::span<const art::Image> bands,
                   Blend blend, ByteOrder order) {
  for (const Backdrop backdrop : kBackdrops) {
    if (key == backdropKey(backdrop) && order == ByteOrder::Texture) {
      backdrops_.adopt(backdrop, scale, bands);
      return;
    }
  }
  if (scale != box_.scale || textures_.contains(key)) return;
  textures_.put(key, makeTexture(renderer_, bands, blend, order));
}

void Canvas::prepare(const Picture& picture) {
  textures_.beginPicture();
  text_.beginPicture();
  struct Missing {
    std::string key;
    std::function<art::Image()> paint;
    Blend blend = Blend::Alpha;
    art::Image image;
  };
  std::vector<Missing> missing;
  std::set<std::string> seen;
  const double scale = box_.scale;
  // Marks a kept image as on show, or notes it as one to paint.
  auto need = [&](std::string key, std::function<art::Image()> paint) {
    if (!seen.insert(key).second) return;
    if (textures_.contains(key)) {
      textures_.find(key);
    } else if (Texture made = textAhead_.takeImage(key)) {
      textures_.put(key, std::move(made));
    } else if (Texture painted = piecesAhead_.take(key)) {
      textures_.put(key, std::move(painted));
    } else {
      missing.push_back({std::move(key), std::move(paint), Blend::Alpha, {}});
    }
  };
  bool cards = false;
  for (const PictureItem& item : picture.items) {
    if (const auto* sprite = std::get_if<SpriteItem>(&item)) {
      if (sprite->image == Sprite::None) continue;
      need(spriteKey(sprite->image, sprite->frame),
           [image = sprite->image, frame = sprite->frame, scale] {
             return art::paintSprite(image, frame, scale);
           });
    } else if (const auto* card = std::get_if<BoardCardItem>(&item)) {
      cards = true;
      need(cardKey(*card), [this, sketch = card->sketch, frame = card->frame, scale] {
        return art::paintBoardButton(sketch, frame, scale, cardBases_);
      });
    } else if (std::holds_alternative<BannerItem>(item)) {
      need("banner", [scale] { return art::paintBanner(scale); });
    }
  }
  // A dialog's panel and buttons are painted side by side with the rest, not one by one as the
  // dialog is drawn; its layout needs its text, which is rendered here.
  if (picture.dialog) {
    const DialogLayout layout = layoutDialog(text_, *picture.dialog);
    for (const DialogRect& rect : dialogRects(layout, *picture.dialog)) {
      need(roundedKey(rect.size, rect.radius, rect.fill, rect.edge), [box = box_, rect] {
        return paintRounded(box, rect.size, rect.radius, rect.fill, rect.edge);
      });
    }
  }
  // What the screen left shows goes before anything new is painted. (Its text goes once the new
  // picture is drawn, since which lines that takes is known only by drawing them.)
  textures_.trim();
  if (!cards && !leadsToPage(picture)) {
    // Bases still being painted ahead would come back after the clear.
    if (basesAhead_) {
      basesAhead_->cancel();
      PaintPool::finish(*basesAhead_);
      basesAhead_.reset();
    }
    cardBases_.clear();
  }
  backdrops_.show(picture.backdrop, picture.upcoming);

  std::vector<PaintPool::Job> jobs;
  jobs.reserve(missing.size());
  for (Missing& image : missing) {
    jobs.emplace_back([&image] {
      image.image = image.paint();
      toTextureOrder(image.image);
    });
  }
  // The text is rendered here, on SDL's thread, while the workers paint.
  pool_.run(std::move(jobs), [&] { text_.prepare(picture); });
  backdrops_.texture(picture.backdrop);
  for (Missing& image : missing) {
    textures_.put(image.key, makeTexture(renderer_, image.image, image.blend, ByteOrder::Texture));
    image.image = {};
  }
}

void Canvas::measureTables() {
  SDL_Surface* surface = drawnSurface(renderer_, named_);
  if (surface == nullptr) return;
  const Uint32 format = surface->format->format;
  if (!blend_ || blend_->format() != format) {
    blend_ = TableBlend::measure(format, art::palette::kDialogDim);
  }
  text_.measureTables(format);
}

void Canvas::paintAhead(const Picture& picture) {
  measureTables();
  // A page's first visit paints its twelve cards at once, and every card starts from the base of
  // its hole set, which takes several times longer than the rest of the card: painted ahead, the
  // bases cost a page nothing. They go before the backdrops, being quick.
  if (leadsToPage(picture) || std::any_of(picture.items.begin(), picture.items.end(), [](auto& i) {
        return std::holds_alternative<BoardCardItem>(i);
      })) {
    std::vector<PaintPool::Job> jobs;
    const double scale = box_.scale;
    for (const std::optional<HoleSet> set :
         {std::optional<HoleSet>{}, std::optional{HoleSet::Holes33},
          std::optional{HoleSet::Holes37}}) {
      const HoleSet* base = set ? &*set : nullptr;
      if (cardBases_.kept(base, scale)) continue;
      jobs.emplace_back([this, set, scale] { cardBases_.paint(set ? &*set : nullptr, scale); });
    }
    if (!jobs.empty()) basesAhead_ = pool_.submit(std::move(jobs), PaintPool::When::Ahead);
  }
  // The text goes before the backdrops: it is quick, and a question may be asked at once.
  textAhead_.want(picture, text_);
  // So do a board's pieces: a board is what a page leads to.
  const bool leadsToBoard =
      std::any_of(picture.upcoming.begin(), picture.upcoming.end(),
                  [](Backdrop b) { return b == Backdrop::Board33 || b == Backdrop::Board37; });
  piecesAhead_.want(leadsToBoard, box_.scale,
                    leadsToBoard ? boardPieces() : std::vector<PiecesAhead::Piece>{}, textures_);
  backdrops_.paintAhead(picture.upcoming);
}

std::vector<PiecesAhead::Piece> Canvas::boardPieces() const {
  // What a board shows on its first frame, and as soon as a peg is taken: its holes, its pegs
  // plain, selected and marked, its buttons and the banner.
  static constexpr std::pair<Sprite, int> kShown[] = {
      {Sprite::Hole, 0}, {Sprite::Hole, 1},    {Sprite::Peg, 0},  {Sprite::Peg, 1},
      {Sprite::Peg, 2},  {Sprite::Restart, 0}, {Sprite::Undo, 0}, {Sprite::Undo, 1},
      {Sprite::Redo, 0}, {Sprite::Redo, 1},    {Sprite::Hint, 0}, {Sprite::Back, 0}};
  const double scale = box_.scale;
  std::vector<PiecesAhead::Piece> pieces;
  for (const auto& [sprite, frame] : kShown) {
    pieces.push_back({spriteKey(sprite, frame), [sprite = sprite, frame = frame, scale] {
                        return art::paintSprite(sprite, frame, scale);
                      }});
  }
  pieces.push_back({"banner", [scale] { return art::paintBanner(scale); }});
  return pieces;
}

SDL_Texture* Canvas::sprite(Sprite sprite, int frame) {
  return cached(spriteKey(sprite, frame),
                [&] { return art::paintSprite(sprite, frame, box_.scale); });
}

SDL_Texture* Canvas::boardCard(const BoardCardItem& card) {
  return cached(cardKey(card), [&] {
    return art::paintBoardButton(card.sketch, card.frame, box_.scale, cardBases_);
  });
}

SDL_Texture* Canvas::backdrop(Backdrop backdrop) {
  return backdrops_.texture(backdrop);
}

SDL_Texture* Canvas::banner() {
  return cached("banner", [&] { return art::paintBanner(box_.scale); });
}

SDL_Texture* Canvas::roundedRect(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge) {
  return cached(roundedKey(size, radius, fill, edge),
                [&] { return paintRounded(box_, size, radius, fill, edge); });
}

void Canvas::drawCentred(SDL_Texture* texture, Point centre) {
  if (texture == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const SDL_Rect target{box_.deviceX(centre.x) - width / 2, box_.deviceY(centre.y) - height / 2,
                        width, height};
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

void Canvas::drawAt(SDL_Texture* texture, Point topLeft) {
  if (texture == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const SDL_Rect target{box_.deviceX(topLeft.x), box_.deviceY(topLeft.y), width, height};
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

void Canvas::fillBars(const Picture& picture) {
  const int width = box_.device(kCanvasWidth);
  const int height = box_.device(kCanvasHeight);
  const bool beside = width < box_.outputWidth;
  if (!beside && height >= box_.outputHeight) return;  // the canvas fills the output
  const SDL_Rect first = beside ? SDL_Rect{0, 0, box_.left, box_.outputHeight}
                                : SDL_Rect{0, 0, box_.outputWidth, box_.top};
  const SDL_Rect last =
      beside
          ? SDL_Rect{box_.left + width, 0, box_.outputWidth - box_.left - width, box_.outputHeight}
          : SDL_Rect{0, box_.top + height, box_.outputWidth, box_.outputHeight - box_.top - height};
  const bool banner = std::any_of(picture.items.begin(), picture.items.end(), [](const auto& item) {
    return std::holds_alternative<BannerItem>(item);
  });
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& bar : {first, last}) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    if (banner && !beside && bar.y == first.y && bar.h == first.h) {
      // Above a board the banner's band reaches the output's top edge.
      const art::Rgba8 band = art::kBannerEdgeColour;
      SDL_SetRenderDrawColor(renderer_, band.r, band.g, band.b, 255);
      SDL_RenderFillRect(renderer_, &bar);
      continue;
    }
    // The felt carried on beyond the canvas, painted for exactly this place.
    const auto scale = static_cast<float>(box_.scale);
    const float x = static_cast<float>(bar.x - box_.left) / scale;
    const float y = static_cast<float>(bar.y - box_.top) / scale;
    const float w = static_cast<float>(bar.w) / scale;
    const float h = static_cast<float>(bar.h) / scale;
    const std::string key = "felt " + std::to_string(bar.x) + " " + std::to_string(bar.y) + " " +
                            std::to_string(bar.w) + " " + std::to_string(bar.h);
    SDL_Texture* felt = cached(
        key, [=, this] { return art::paintFeltBeyond(x, y, w, h, box_.scale); }, Blend::Opaque);
    if (felt != nullptr) {
      SDL_RenderCopy(renderer_, felt, nullptr, &bar);
    } else {
      SDL_SetRenderDrawColor(renderer_, art::palette::kNoBackdropColour.r,
                             art::palette::kNoBackdropColour.g, art::palette::kNoBackdropColour.b,
                             255);
      SDL_RenderFillRect(renderer_, &bar);
    }
  }
  if (picture.dialog) {
    // A dialog dims the whole output, the bars with the canvas.
    const art::Rgba8 dim = art::palette::kDialogDim;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, dim.r, dim.g, dim.b, dim.a);
    for (const SDL_Rect& bar : {first, last}) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
  }
}

void Canvas::fillOutput(art::Rgba8 colour) {
  if (colour.a != 255 && colour.a != 0) {
    if (SDL_Surface* surface = drawnSurface(renderer_, named_)) {
      const auto same = [&](art::Rgba8 c) {
        return c.r == colour.r && c.g == colour.g && c.b == colour.b && c.a == colour.a;
      };
      if (blend_ && blend_->format() == surface->format->format && same(blend_->colour())) {
        const int bands = std::min(surface->h, std::max(1, pool_.threads()) * 2);
        std::vector<PaintPool::Job> jobs;
        jobs.reserve(static_cast<std::size_t>(bands));
        for (int i = 0; i < bands; ++i) {
          jobs.emplace_back(
              [table = &*blend_, surface, first = surface->h * i / bands,
               end = surface->h * (i + 1) / bands] { table->apply(surface, first, end); });
        }
        pool_.run(std::move(jobs));
        ++filledFromTables_;
        return;
      }
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, nullptr);
}

}  // namespace pegleap::sdl
