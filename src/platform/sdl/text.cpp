// Rendering and caching lines of text; each is rendered once per scale and kept as two textures.
#include "platform/sdl/text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/art/art.hpp"

namespace pegleap::sdl {

namespace {

// Callers pass logical coordinates, and box_ turns them into device pixels before anything is
// rendered or placed. Drawing and measuring both go through render(), which asks font() for a face
// and fills a cache that lasts until the scale changes. A null from render() means there is
// nothing to show, so callers draw nothing or report a height of 0. Since box_ feeds both font
// sizes and positions, the letterbox has to be set before drawing.
constexpr int kShadowOffset = 2;  // logical pixels below the text

}  // namespace

Text::Text(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {
  if (TTF_WasInit() == 0) TTF_Init();
}

Text::~Text() {
  dropCaches();
}

bool Text::openable() {
  return font({24, false}) != nullptr && font({24, true}) != nullptr;
}

void Text::setLetterbox(const Letterbox& box) {
  // A box that only moves keeps the caches, because positions are worked out anew at each draw.
  if (box.scale != box_.scale) dropCaches();
  box_ = box;
}

// Pointers that font() or render() returned earlier dangle after this.
void Text::dropCaches() {
  rendered_.clear();
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  fonts_.clear();
}

TTF_Font* Text::font(TextStyle style) {
  // Size 24 at scale 1.5 opens a 36 pixel face; the floor of 1 keeps a tiny window from asking for
  // size 0.
  const int pixels = std::max(1, static_cast<int>(std::lround(style.size * box_.scale)));
  const auto key = std::make_pair(pixels, style.bold);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  TTF_Font* opened = TTF_OpenFont((style.bold ? files_.bold : files_.regular).c_str(), pixels);
  // A failure is remembered as null, so a broken font file is not read again every frame.
  fonts_[key] = opened;
  return opened;
}

const Text::Rendered* Text::render(const std::string& text, TextStyle style, int wrapWidth,
                                   Align align) {
  // The text comes last, so its own digits or letters cannot be mistaken for the fields before it:
  // bold 24, unwrapped, centred "Hi" gives "24b0cHi".
  const std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") +
                          std::to_string(wrapWidth) + (align == Align::Left ? "l" : "c") + text;
  auto found = rendered_.find(key);
  if (found != rendered_.end()) return found->second.text ? &found->second : nullptr;

  // The entry goes in before rendering, so a failure leaves it without a texture and later calls
  // return null at once instead of trying again.
  Rendered& made = rendered_[key];
  TTF_Font* face = font(style);
  if (face == nullptr || text.empty()) return nullptr;
  auto renderIn = [&](SDL_Color c) {
    if (wrapWidth <= 0) return Surface(TTF_RenderUTF8_Blended(face, text.c_str(), c));
    // Alignment is a setting of the face, which other texts share through fonts_, so it is set
    // before each wrapped rendering.
    TTF_SetFontWrappedAlign(
        face, align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT : TTF_WRAPPED_ALIGN_CENTER);
    return Surface(
        TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), c, static_cast<Uint32>(wrapWidth)));
  };
  Surface front = renderIn({255, 255, 255, 255});
  if (!front) return nullptr;
  made.text.reset(SDL_CreateTextureFromSurface(renderer_, front.get()));
  if (!made.text) return nullptr;
  SDL_SetTextureBlendMode(made.text.get(), SDL_BLENDMODE_BLEND);
  made.width = front->w;
  made.height = front->h;
  return &made;
}

void Text::blit(const Rendered& rendered, int deviceX, int deviceY) {
  SDL_Texture* texture = rendered.text.get();
  const int drop = std::max(1, box_.device(kShadowOffset));
  const art::TextColour shade = art::kTextShadowColour;
  // Tints stay on a texture between draws, so both passes set their own; the shadow goes first to
  // lie beneath the text.
  SDL_SetTextureColorMod(texture, shade.r, shade.g, shade.b);
  SDL_SetTextureAlphaMod(texture, shade.a);
  SDL_Rect shadow{deviceX, deviceY + drop, rendered.width, rendered.height};
  SDL_RenderCopy(renderer_, texture, nullptr, &shadow);
  // White tinted by the text colour is exactly the text colour.
  const art::TextColour ink = art::kTextColour;
  SDL_SetTextureColorMod(texture, ink.r, ink.g, ink.b);
  SDL_SetTextureAlphaMod(texture, ink.a);
  SDL_Rect front{deviceX, deviceY, rendered.width, rendered.height};
  SDL_RenderCopy(renderer_, texture, nullptr, &front);
}

void Text::drawLine(const std::string& text, TextStyle style, Point centre) {
  const Rendered* rendered = render(text, style, 0, Align::Centre);
  if (rendered == nullptr) return;
  blit(*rendered, box_.deviceX(centre.x) - rendered->width / 2,
       box_.deviceY(centre.y) - rendered->height / 2);
}

int Text::drawWrapped(const std::string& text, TextStyle style, int left, int top, int width,
                      Align align) {
  const Rendered* rendered = render(text, style, box_.device(width), align);
  if (rendered == nullptr) return 0;
  // Wrapped surfaces are as wide as their longest line; centring places that box in the width.
  int x = box_.deviceX(left);
  // A 200 pixel wide box in a 300 pixel width moves right by 50.
  if (align == Align::Centre) x += (box_.device(width) - rendered->width) / 2;
  blit(*rendered, x, box_.deviceY(top));
  return static_cast<int>(std::lround(rendered->height / box_.scale));
}

// Shares drawWrapped's cache entry, so measuring and then drawing the same text renders it once.
int Text::wrappedHeight(const std::string& text, TextStyle style, int width, Align align) {
  const Rendered* rendered = render(text, style, box_.device(width), align);
  return rendered == nullptr ? 0 : static_cast<int>(std::lround(rendered->height / box_.scale));
}

}  // namespace pegleap::sdl
