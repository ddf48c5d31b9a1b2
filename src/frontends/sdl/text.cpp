// Rendering and caching lines of text; each is rendered once per scale and kept as two textures.
#include "frontends/sdl/text.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "art/art.hpp"
#include "platform/balanced_wrap.hpp"

namespace pegleap::sdl {

namespace {

// Turns strings into white textures and draws them tinted, either through SDL or straight into the
// target surface's pixels. Every draw or measurement first goes through render, which looks in the
// cache, then asks the source of renderings made ahead, and only then runs the font; blit then
// places the result. Cache keys hold logical font sizes but no scale, so setLetterbox must empty
// the caches when the scale changes. PreparedText and renderAside make only surfaces, with faces
// of their own, which lets them work without a renderer.
constexpr int kShadowOffset = 2;  // logical pixels below the text

std::mutex& facesLock() {
  static std::mutex lock;
  return lock;
}

// Gives the device pixel size, rounded and never below 1: size 24 at scale 1.5 gives 36, and at
// scale 0.01 it gives 1 instead of 0.
std::pair<int, bool> fontKey(TextStyle style, double scale) {
  return {std::max(1, static_cast<int>(std::lround(style.size * scale))), style.bold};
}

Font openFont(const FontFiles& files, std::pair<int, bool> key) {
  // The lock also covers starting SDL_ttf, since a worker may open the first face before any Text
  // exists. It is not recursive, and FontCloser takes it too, so no Font may be destroyed while it
  // is held.
  const std::lock_guard lock(facesLock());
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
  return Font(TTF_OpenFont((key.second ? files.bold : files.regular).c_str(), key.first));
}

std::string cacheKey(const std::string& text, TextStyle style, int wrapWidth, Align align,
                     Breaks breaks = Breaks::Greedy) {
  // Balanced breaking writes the alignment's letter in capitals.
  const bool balanced = breaks == Breaks::Balanced;
  return std::to_string(style.size) + (style.bold ? "b" : "r") + std::to_string(wrapWidth) +
         (align == Align::Left ? (balanced ? "L" : "l") : (balanced ? "C" : "c")) + text;
}

// The lines of a text broken the balanced way (platform/balanced_wrap), measured with the very
// face that renders it, joined by newlines; nothing when balancing keeps the greedy breaks.
std::optional<std::string> balancedText(TTF_Font* face, const std::string& text, int wrapWidth) {
  const LineWidth measure = [face](std::string_view line) {
    int width = 0;
    return TTF_SizeUTF8(face, std::string(line).c_str(), &width, nullptr) == 0 ? width : 0;
  };
  if (balancedWidth(text, wrapWidth, measure) >= wrapWidth) return std::nullopt;
  std::string joined;
  for (const std::string& line : balancedLines(text, wrapWidth, measure)) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

// The text in white, on one line (a wrap width of 0) or wrapped to a width in device pixels.
Surface renderWhite(TTF_Font* face, const std::string& text, int wrapWidth, Align align,
                    Breaks breaks = Breaks::Greedy) {
  if (face == nullptr || text.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (wrapWidth <= 0) return Surface(TTF_RenderUTF8_Blended(face, text.c_str(), white));
  TTF_SetFontWrappedAlign(face,
                          align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT : TTF_WRAPPED_ALIGN_CENTER);
  // Balanced lines are handed over whole, one to a line, and SDL_ttf breaks only at the newlines:
  // where it breaks a line itself it keeps the space after it, which sets a centred line half a
  // space to the left.
  if (breaks == Breaks::Balanced) {
    if (const std::optional<std::string> lines = balancedText(face, text, wrapWidth)) {
      return Surface(TTF_RenderUTF8_Blended_Wrapped(face, lines->c_str(), white, 0));
    }
  }
  return Surface(
      TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), white, static_cast<Uint32>(wrapWidth)));
}

}  // namespace

void FontCloser::operator()(TTF_Font* font) const {
  const std::lock_guard lock(facesLock());
  TTF_CloseFont(font);
}

PreparedText::PreparedText(const FontFiles& files, double scale, const std::vector<TextLine>& lines)
    : scale_(scale) {
  for (const TextLine& line : lines) {
    const auto key = fontKey(line.style, scale);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, openFont(files, key)).first;
    // The key is the one drawLine looks up: no wrapping, centred. A line that fails is left out,
    // so Text tries it itself when it is drawn.
    if (Surface white = renderWhite(found->second.get(), line.text, 0, Align::Centre)) {
      lines_.emplace_back(cacheKey(line.text, line.style, 0, Align::Centre), std::move(white));
    }
  }
}

Text::Text(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {
  const std::lock_guard lock(facesLock());
  if (TTF_WasInit() == 0) TTF_Init();
}

Text::~Text() {
  dropCaches();
}

bool Text::openable() {
  return font({24, false}) != nullptr && font({24, true}) != nullptr;
}

void Text::setLetterbox(const Letterbox& box) {
  // A box that only moves keeps its renderings; positions are worked out at each draw.
  if (box.scale != box_.scale) dropCaches();
  box_ = box;
}

void Text::dropCaches() {
  rendered_.clear();
  fonts_.clear();
}

void Text::adopt(PreparedText&& prepared) {
  // The scales must be exactly equal, so the letterbox has to be set before this is called.
  if (prepared.scale_ != box_.scale) return;
  // A face already open under the same key stays, as pointers to it may be in use; the spare one
  // closes with the prepared text.
  for (auto& [key, font] : prepared.fonts_) fonts_.try_emplace(key, std::move(font));
  for (auto& [key, white] : prepared.lines_) {
    if (!rendered_.contains(key)) keep(key, whiteTexture(renderer_, white));
  }
}

// The pointer is borrowed from the cache and holds until dropCaches; it is null when the face
// could not be opened.
TTF_Font* Text::font(TextStyle style) {
  const auto key = fontKey(style, box_.scale);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) found = fonts_.emplace(key, openFont(files_, key)).first;
  return found->second.get();
}

Surface Text::renderAside(const FontFiles& files, const Letterbox& box, const TextPiece& piece) {
  const Font face = openFont(files, fontKey(piece.style, box.scale));
  const int wrapWidth = piece.wrapWidth > 0 ? box.device(piece.wrapWidth) : 0;
  return renderWhite(face.get(), piece.text, wrapWidth, piece.align, piece.breaks);
}

Text::Rendered Text::render(const std::string& text, TextStyle style, int wrapWidth, Align align,
                            Breaks breaks) {
  const std::string key = cacheKey(text, style, wrapWidth, align, breaks);
  if (!rendered_.contains(key)) {
    return keep(key,
                whiteTexture(renderer_, renderWhite(font(style), text, wrapWidth, align, breaks)));
  }
  Rendered found{rendered_.find(key)};
  if (found.text != nullptr) {
    SDL_QueryTexture(found.text, nullptr, nullptr, &found.width, &found.height);
  }
  return found;
}

Texture Text::whiteTexture(SDL_Renderer* renderer, const Surface& white) {
  if (!white) return nullptr;
  Texture texture(SDL_CreateTextureFromSurface(renderer, white.get()));
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

// A line that cannot be rendered is remembered too, so it is not tried again every frame.
Text::Rendered Text::keep(const std::string& key, Texture texture) {
  // The cache owns the texture; what is handed back only points at it.
  Rendered made{rendered_.put(key, std::move(texture))};
  if (made.text != nullptr) {
    SDL_QueryTexture(made.text, nullptr, nullptr, &made.width, &made.height);
  }
  return made;
}

void Text::blit(const Rendered& rendered, int deviceX, int deviceY, Ink ink,
                const std::string& text) {
  SDL_Texture* texture = rendered.text;
  const int drop = std::max(1, box_.device(kShadowOffset));
  // Light ink stands on a soft shadow; dark ink on a pale face needs none.
  if (ink == Ink::Light) {
    const art::Rgba8 shade = art::kTextShadowColour;
    SDL_SetTextureColorMod(texture, shade.r, shade.g, shade.b);
    SDL_SetTextureAlphaMod(texture, shade.a);
    SDL_Rect shadow{deviceX, deviceY + drop, rendered.width, rendered.height};
    SDL_RenderCopy(renderer_, texture, nullptr, &shadow);
  }
  // White tinted by the text colour is exactly the text colour.
  const art::Rgba8 colour = ink == Ink::Light ? art::kTextColour : art::kDarkTextColour;
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  SDL_Rect front{deviceX, deviceY, rendered.width, rendered.height};
  SDL_RenderCopy(renderer_, texture, nullptr, &front);
  if (log_ != nullptr) log_->push_back({DrawnPiece::Kind::Text, text, front});
}

void Text::prepare(const Picture& picture) {
  for (const PictureItem& item : picture.items) {
    if (const auto* line = std::get_if<TextItem>(&item)) {
      render(line->text, line->style, 0, Align::Centre);
    } else if (const auto* block = std::get_if<TextBlock>(&item)) {
      for (const Paragraph& paragraph : block->paragraphs) {
        // Width and alignment must be passed just as drawWrapped passes them, or the draw would
        // miss the cache and render again.
        render(paragraph.text, paragraph.style, box_.device(block->area.w), block->align);
      }
    }
  }
}

void Text::drawLine(const std::string& text, TextStyle style, Point centre) {
  const Rendered rendered = render(text, style, 0, Align::Centre);
  if (rendered.text == nullptr) return;
  blit(rendered, box_.deviceX(centre.x) - rendered.width / 2,
       box_.deviceY(centre.y) - rendered.height / 2, style.ink, text);
}

int Text::drawWrapped(const std::string& text, TextStyle style, int left, int top, int width,
                      Align align, Breaks breaks) {
  const Rendered rendered = render(text, style, box_.device(width), align, breaks);
  if (rendered.text == nullptr) return 0;
  // A wrapped surface of several lines is as wide as its wrap width, which balanced breaking
  // narrows; centring places that box in the width.
  int x = box_.deviceX(left);
  if (align == Align::Centre) x += (box_.device(width) - rendered.width) / 2;
  blit(rendered, x, box_.deviceY(top), style.ink, text);
  return static_cast<int>(std::lround(rendered.height / box_.scale));
}

int Text::wrappedHeight(const std::string& text, TextStyle style, int width, Align align,
                        Breaks breaks) {
  const Rendered rendered = render(text, style, box_.device(width), align, breaks);
  return rendered.text == nullptr ? 0 : static_cast<int>(std::lround(rendered.height / box_.scale));
}

}  // namespace pegleap::sdl
