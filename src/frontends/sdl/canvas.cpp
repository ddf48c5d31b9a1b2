// Painting what a picture needs side by side on worker threads; caching per image, frame and
// scale within a budget in bytes; drawing through the letterbox.
#include "frontends/sdl/canvas.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <variant>
#include <vector>

#include "art/dialog_look.hpp"
#include "art/palette.hpp"
#include "art/rounded_rect.hpp"
#include "frontends/sdl/dialog_drawer.hpp"

namespace pegleap::sdl {

namespace {

// The small images of screens left that are kept, in windows' bytes: every card of both pages,
// the pieces, the buttons, the banner and the dialog's panel take nearly two windows, and with
// less the panel would be painted again on every visit.
constexpr std::size_t kKeptBudgetWindows = 3;

art::Image paintRounded(const Letterbox& box, Size size, int radius, art::Rgba8 fill,
                        art::Rgba8 edge) {
  return art::paintRoundedRect(box.device(size.w), box.device(size.h), radius * box.scale,
                               std::max(1.0, 2 * box.scale), fill, edge);
}

// An image the picture needs and the cache does not hold: painted whole, or a backdrop in
// bands, each band on a painting thread of its own.
struct Missing {
  std::string key;
  Blend blend = Blend::Alpha;
  std::vector<std::function<art::Image()>> paintBands;
  std::vector<art::Image> bands;
};

}  // namespace

std::string Canvas::roundedKey(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge) {
  auto code = [](art::Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
  };
  return "rounded " + std::to_string(size.w) + "x" + std::to_string(size.h) + " " +
         std::to_string(radius) + " " + code(fill) + " " + code(edge);
}

Canvas::Canvas(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)) {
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
    backdrops_.clear();
    cardBases_.clear();
  }
  box_ = fitted;
  const std::size_t window = static_cast<std::size_t>(width) * height * 4;
  textures_.setBudget(kKeptBudgetWindows * window);
  text_.setLetterbox(box_);
  text_.setBudget(window);
  return true;
}

bool Canvas::outputAsksNewScale() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  return Letterbox::fit(width, height).scale != box_.scale;
}

TextureCache& Canvas::cacheFor(const std::string& key) {
  return key.starts_with("backdrop ") ? backdrops_ : textures_;
}

template <class Paint>
SDL_Texture* Canvas::cached(const std::string& key, Paint paint, Blend blend) {
  TextureCache& cache = cacheFor(key);
  if (cache.contains(key)) return cache.find(key);
  // A texture that could not be made is remembered as null, so it is not painted every frame.
  return cache.put(key, makeTexture(renderer_, paint(), blend));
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

void Canvas::adopt(const std::string& key, double scale, std::span<const art::Image> bands,
                   Blend blend, ByteOrder order) {
  TextureCache& cache = cacheFor(key);
  if (scale != box_.scale || cache.contains(key)) return;
  cache.put(key, makeTexture(renderer_, bands, blend, order));
}

void Canvas::prepare(const Picture& picture) {
  textures_.beginPicture();
  text_.beginPicture();
  std::vector<Missing> missing;
  std::set<std::string> seen;
  const double scale = box_.scale;
  // Marks a kept image as on show, or notes it as one to paint in the bands `bands` gives: a
  // picture drawn again (every frame of a drag) finds all it shows kept and makes no band.
  auto need = [&](std::string key, Blend blend, const auto& bands) {
    if (!seen.insert(key).second) return;
    TextureCache& cache = cacheFor(key);
    if (cache.contains(key)) {
      cache.find(key);
    } else {
      missing.push_back({std::move(key), blend, bands(), {}});
    }
  };
  using Bands = std::vector<std::function<art::Image()>>;
  // An image painted whole, in one band.
  auto whole = [](auto paint) { return [paint] { return Bands{paint}; }; };
  // A backdrop is as large as the output: it is painted in as many bands as there are threads.
  need(backdropKey(picture.backdrop), Blend::Opaque, [&] {
    Bands bands;
    const int height = art::deviceLength(static_cast<float>(kCanvasHeight), scale);
    const int count = std::clamp(pool_.threads(), 1, height);
    for (int band = 0; band < count; ++band) {
      const art::Rows rows{height * band / count, height * (band + 1) / count};
      bands.emplace_back([backdrop = picture.backdrop, scale, rows] {
        return art::paintBackdrop(backdrop, scale, rows);
      });
    }
    return bands;
  });
  for (const PictureItem& item : picture.items) {
    if (const auto* sprite = std::get_if<SpriteItem>(&item)) {
      if (sprite->image == Sprite::None) continue;
      need(spriteKey(sprite->image, sprite->frame), Blend::Alpha,
           whole([image = sprite->image, frame = sprite->frame, scale] {
             return art::paintSprite(image, frame, scale);
           }));
    } else if (const auto* card = std::get_if<BoardCardItem>(&item)) {
      need(cardKey(*card), Blend::Alpha,
           whole([this, sketch = card->sketch, frame = card->frame, scale] {
             return art::paintBoardButton(sketch, frame, scale, cardBases_);
           }));
    } else if (std::holds_alternative<BannerItem>(item)) {
      need("banner", Blend::Alpha, whole([scale] { return art::paintBanner(scale); }));
    }
  }
  // A dialog's panel and buttons are painted side by side with the rest, not one by one as the
  // dialog is drawn; its layout needs its text, which is rendered here.
  if (picture.dialog) {
    const DialogLayout layout = layoutDialog(text_, *picture.dialog);
    for (const art::DialogRect& rect : art::dialogLook(layout, *picture.dialog).rects) {
      need(roundedKey(rect.size, rect.radius, rect.fill, rect.edge), Blend::Alpha,
           whole([box = box_, rect] {
             return paintRounded(box, rect.size, rect.radius, rect.fill, rect.edge);
           }));
    }
  }
  // What the screen left shows goes before anything new is painted. (Its text goes once the new
  // picture is drawn, since which lines that takes is known only by drawing them.)
  textures_.trim();

  std::vector<PaintPool::Job> jobs;
  for (Missing& image : missing) {
    image.bands.resize(image.paintBands.size());
    for (std::size_t band = 0; band < image.paintBands.size(); ++band) {
      jobs.emplace_back([&image, band] {
        image.bands[band] = image.paintBands[band]();
        toTextureOrder(image.bands[band]);
      });
    }
  }
  // The text is rendered here, on SDL's thread, while the workers paint.
  pool_.run(std::move(jobs), [&] { text_.prepare(picture); });
  for (Missing& image : missing) {
    cacheFor(image.key).put(image.key,
                            makeTexture(renderer_, image.bands, image.blend, ByteOrder::Texture));
  }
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
  return cached(
      backdropKey(backdrop), [&] { return art::paintBackdrop(backdrop, box_.scale); },
      Blend::Opaque);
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
  if (log_ != nullptr) log_->push_back({DrawnPiece::Kind::Image, {}, target});
}

void Canvas::drawAt(SDL_Texture* texture, Point topLeft) {
  if (texture == nullptr) return;
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const SDL_Rect target{box_.deviceX(topLeft.x), box_.deviceY(topLeft.y), width, height};
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
  if (log_ != nullptr) log_->push_back({DrawnPiece::Kind::Image, {}, target});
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
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, nullptr);
}

}  // namespace pegleap::sdl
