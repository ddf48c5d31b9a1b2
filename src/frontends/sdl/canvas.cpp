// Painting on demand and caching per image, frame and scale; drawing through the letterbox.
#include "frontends/sdl/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "art/rounded_rect.hpp"

namespace pegleap::sdl {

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
  if (fitted.scale != box_.scale) textures_.clear();
  box_ = fitted;
  text_.setLetterbox(box_);
  return true;
}

template <class Paint>
SDL_Texture* Canvas::cached(const std::string& key, Paint paint, Blend blend) {
  auto found = textures_.find(key);
  if (found != textures_.end()) return found->second.get();
  Texture made = makeTexture(renderer_, paint(), blend);
  SDL_Texture* texture = made.get();
  // A texture that could not be made is remembered as null, so it is not painted every frame.
  textures_[key] = std::move(made);
  return texture;
}

std::string Canvas::spriteKey(Sprite sprite, int frame) {
  return "sprite " + std::to_string(static_cast<int>(sprite)) + " " + std::to_string(frame);
}

std::string Canvas::backdropKey(Backdrop backdrop) {
  return "backdrop " + std::to_string(static_cast<int>(backdrop));
}

void Canvas::adopt(const std::string& key, double scale, const art::Image& image, Blend blend,
                   ByteOrder order) {
  if (scale != box_.scale || textures_.count(key) != 0) return;
  textures_[key] = makeTexture(renderer_, image, blend, order);
}

SDL_Texture* Canvas::sprite(Sprite sprite, int frame) {
  return cached(spriteKey(sprite, frame),
                [&] { return art::paintSprite(sprite, frame, box_.scale); });
}

SDL_Texture* Canvas::boardCard(const BoardCardItem& card) {
  return cached("board " + card.key + " " + std::to_string(card.frame),
                [&] { return art::paintBoardButton(card.sketch, card.frame, box_.scale); });
}

SDL_Texture* Canvas::backdrop(Backdrop backdrop) {
  // Backdrops cover the whole canvas, so they are copied without blending.
  return cached(
      backdropKey(backdrop), [&] { return art::paintBackdrop(backdrop, box_.scale); },
      Blend::Opaque);
}

SDL_Texture* Canvas::banner() {
  return cached("banner", [&] { return art::paintBanner(box_.scale); });
}

SDL_Texture* Canvas::roundedRect(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge) {
  auto code = [](art::Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
  };
  const std::string key = "rounded " + std::to_string(size.w) + "x" + std::to_string(size.h) + " " +
                          std::to_string(radius) + " " + code(fill) + " " + code(edge);
  return cached(key, [&] {
    return art::paintRoundedRect(box_.device(size.w), box_.device(size.h), radius * box_.scale,
                                 std::max(1.0, 2 * box_.scale), fill, edge);
  });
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

void Canvas::fillOutput(art::Rgba8 colour) {
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer_, nullptr);
}

}  // namespace pegleap::sdl
