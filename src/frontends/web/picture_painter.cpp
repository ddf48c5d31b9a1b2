// The picture in the desktop's order: backdrop, items, then the dimmed layer and the dialog.
#include "frontends/web/picture_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "art/dialog_look.hpp"
#include "art/palette.hpp"
#include "art/rounded_rect.hpp"
#include "frontends/web/canvas_bridge.hpp"
#include "frontends/web/page_constants.hpp"
#include "platform/layout.hpp"

namespace pegleap::web {

namespace {

constexpr int kShadowOffset = 2;  // logical pixels below the text, as on the desktop
// A preview's art has this share of the full art's resolution: soft, but the same picture.
constexpr double kPreviewShare = 1.0 / 3;
constexpr const char* kBannerKey = "banner";
constexpr const char* kFeltKey = "felt";
// A backdrop painted on the page's thread is painted this many device rows at a time.
constexpr int kBackdropBandRows = 256;

// All kinds of art share one map, so each has its own prefix; the slash keeps sprite 1, frame 12
// ("s1/12") apart from sprite 11, frame 2 ("s11/2").
std::string spriteKey(Sprite sprite, int frame) {
  return "s" + std::to_string(static_cast<int>(sprite)) + "/" + std::to_string(frame);
}

}  // namespace

void PicturePainter::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  freshScale_ = true;
  previewing_ = false;
  kept_.clear();
  previewKeys_.clear();
  cardBases_.clear();
  canvas::dropImages();
}

// Rounds to the nearest device pixel: at a scale of 1.5, logical 5 is 7.5 and becomes 8.
int PicturePainter::device(double logical) const {
  return static_cast<int>(std::lround(logical * scale_));
}

// Measures at the device size and divides back, so layout works in logical units: 90 device pixels
// at a scale of 1.5 are 60. The scale is captured by value, so a function already handed out keeps
// the scale it was made with.
Measure PicturePainter::measure() const {
  const double scale = scale_;
  return [scale](std::string_view text, TextStyle style) {
    return canvas::measureText(std::string(text), style.size * scale, style.bold) / scale;
  };
}

// Calls `paint` only when the key is new, so a key must name everything that changes the pixels
// except the scale. An empty image is kept as well, without pixels, so it is not painted again.
// The reference is into kept_ and ends when setScale clears it.
const PicturePainter::Kept& PicturePainter::image(const std::string& key,
                                                  const std::function<art::Image()>& paint) {
  auto found = kept_.find(key);
  if (found != kept_.end()) return found->second;
  const art::Image painted = paint();
  Kept kept{nextId_++, painted.width, painted.height, painted.width, painted.height};
  if (painted.width > 0 && painted.height > 0) {
    canvas::keepImage(kept.id, painted.rgba.data(), painted.width, painted.height);
  }
  return kept_.emplace(key, kept).first->second;
}

const PicturePainter::Kept& PicturePainter::paintedArt(
    const std::string& key, const std::function<art::Image(double scale)>& paint) {
  if (!previewing_) return image(key, [&] { return paint(scale_); });
  // The full art, unless it rests: a preview never waits.
  auto full = kept_.find(key);
  if (full != kept_.end() && !canvas::isResting(full->second.id)) return full->second;
  // Under a name of its own, so that the full paint after it finds nothing and paints anew.
  const std::string previewKey = "preview " + key;
  auto found = kept_.find(previewKey);
  if (found != kept_.end()) return found->second;
  const double previewScale = scale_ * kPreviewShare;
  const art::Image painted = paint(previewScale);
  // Drawn at the full art's size, which the preview's is in proportion to, to a device pixel.
  const auto drawn = [&](int size) {
    return static_cast<int>(std::lround(size * scale_ / previewScale));
  };
  Kept kept{nextId_++, painted.width, painted.height, drawn(painted.width), drawn(painted.height)};
  if (painted.width > 0 && painted.height > 0) {
    canvas::keepImage(kept.id, painted.rgba.data(), painted.width, painted.height);
  }
  previewKeys_.push_back(previewKey);
  return kept_.emplace(previewKey, kept).first->second;
}

void PicturePainter::dropPreviews() {
  for (const std::string& key : previewKeys_) {
    auto found = kept_.find(key);
    if (found == kept_.end()) continue;
    canvas::dropImage(found->second.id);
    kept_.erase(found);
  }
  previewKeys_.clear();
}

// Half of the drawn size, not the painted one, or a preview would sit off its centre.
void PicturePainter::drawCentred(const Kept& image, Point centre) {
  drawAt(image, centre, image.drawnWidth / 2, image.drawnHeight / 2);
}

void PicturePainter::drawAt(const Kept& image, Point topLeft) {
  drawAt(image, topLeft, 0, 0);
}

bool PicturePainter::drawable(const Kept& image) {
  if (!checking_) return true;
  if (image.width > 0 && canvas::wakeIfResting(image.id)) waking_ = true;
  return false;
}

void PicturePainter::drawAt(const Kept& image, Point at, int left, int up) {
  if (!drawable(image) || image.width == 0) return;
  const int x = device(at.x) - left, y = device(at.y) - up;
  if (image.drawnWidth == image.width && image.drawnHeight == image.height) {
    canvas::drawImage(image.id, x, y);
  } else {
    canvas::drawStretched(image.id, x, y, image.drawnWidth, image.drawnHeight);
  }
}

void PicturePainter::drawLine(const PlacedLine& line) {
  if (checking_ || line.text.empty()) return;
  // The baseline goes to a whole device pixel, as a rasterised line's box does on the desktop.
  canvas::drawText(line.text, line.style.size * scale_, line.style.bold, line.x * scale_,
                   std::round(line.baseline * scale_), line.align == Align::Centre,
                   std::max(1, device(kShadowOffset)), line.style.ink == Ink::Dark);
}

void PicturePainter::paintItem(const PictureItem& item) {
  std::visit(
      [this](const auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, SpriteItem>) {
          if (it.image == Sprite::None) return;
          drawCentred(
              paintedArt(spriteKey(it.image, it.frame),
                         [&](double scale) { return art::paintSprite(it.image, it.frame, scale); }),
              it.centre);
        } else if constexpr (std::is_same_v<T, TextItem>) {
          drawLine(placeCentred(it.text, it.style, it.centre));
        } else if constexpr (std::is_same_v<T, TextBlock>) {
          for (const PlacedLine& line : placeBlock(it, measure())) drawLine(line);
        } else if constexpr (std::is_same_v<T, BoardCardItem>) {
          drawCentred(paintedArt(cardKey(it.key, it.frame),
                                 [&](double scale) {
                                   return art::paintBoardButton(it.sketch, it.frame, scale,
                                                                cardBases_);
                                 }),
                      it.centre);
          // The name is a text item of the picture's own, drawn with the rest of the text.
        } else if constexpr (std::is_same_v<T, BannerItem>) {
          drawAt(paintedArt(kBannerKey, [](double scale) { return art::paintBanner(scale); }),
                 {it.area.x, it.area.y});
          drawLine(placeCentred(it.label, it.style, it.area.centre()));
        }
      },
      item);
}

std::string PicturePainter::backdropKey(Backdrop backdrop) {
  return "b" + std::to_string(static_cast<int>(backdrop));
}

const PicturePainter::Kept& PicturePainter::keptBackdrop(Backdrop backdrop) {
  const std::string key = backdropKey(backdrop);
  auto found = kept_.find(key);
  if (found != kept_.end()) return found->second;
  if (previewing_) {
    return paintedArt(key, [&](double scale) { return art::paintBackdrop(backdrop, scale); });
  }
  // In bands: the whole would take the module's memory up by its size for good, as memory
  // that a module has taken it never gives back.
  const int width = art::deviceLength(kCanvasWidth, scale_);
  const int height = art::deviceLength(kCanvasHeight, scale_);
  const Kept kept{nextId_++, width, height, width, height};
  for (int top = 0; top < height; top += kBackdropBandRows) {
    const art::Image band =
        art::paintBackdrop(backdrop, scale_, {top, std::min(height, top + kBackdropBandRows)});
    canvas::keepRows(kept.id, band.rgba.data(), width, height, top, band.height);
  }
  return kept_.emplace(key, kept).first->second;
}

bool PicturePainter::backdropFits(int backdrop, double scale, int width, int height) const {
  if (backdrop < 0 || backdrop > kPlainFelt || width != art::deviceLength(kCanvasWidth, scale)) {
    return false;
  }
  const int whole = art::deviceLength(kCanvasHeight, scale);
  if (height == whole) return true;
  if (backdrop == kPlainFelt) return false;
  const art::Rows rows = art::ornamentRows(static_cast<Backdrop>(backdrop), scale);
  return height == rows.end - rows.first;
}

int PicturePainter::adoptBackdrop(Backdrop backdrop, double scale, int width, int height) {
  // Only a backdrop of a size it should have: one kept from an earlier launch may be anything.
  if (scale != scale_ || !backdropFits(static_cast<int>(backdrop), scale, width, height)) return 0;
  Kept kept{0, width, height, width, height};
  if (height != art::deviceLength(kCanvasHeight, scale_)) {
    if (kept_.find(kFeltKey) == kept_.end()) return 0;
    kept.band = true;
    kept.top = art::ornamentRows(backdrop, scale_).first;
  }
  return adopt(backdropKey(backdrop), kept);
}

int PicturePainter::adoptFelt(double scale, int width, int height) {
  if (scale != scale_ || !backdropFits(kPlainFelt, scale, width, height)) return 0;
  return adopt(kFeltKey, Kept{0, width, height, width, height});
}

int PicturePainter::adopt(const std::string& key, Kept kept) {
  kept.id = nextId_;
  if (!kept_.try_emplace(key, kept).second) return 0;
  return nextId_++;
}

void PicturePainter::trimBackdrops() {
  if (kept_.find(kFeltKey) == kept_.end()) return;
  for (int number = 0; number < kBackdropCount; ++number) {
    const auto backdrop = static_cast<Backdrop>(number);
    auto found = kept_.find(backdropKey(backdrop));
    if (found == kept_.end() || found->second.band || canvas::isResting(found->second.id)) {
      continue;
    }
    Kept& kept = found->second;
    const art::Rows rows = art::ornamentRows(backdrop, scale_);
    const int id = nextId_++;
    canvas::keepRowsOf(id, kept.id, rows.first, rows.end - rows.first);
    canvas::dropImage(kept.id);
    kept = Kept{id,   kept.width, rows.end - rows.first, kept.width, rows.end - rows.first,
                true, rows.first};
  }
}

void PicturePainter::drawBackdrop(Backdrop backdrop) {
  const Kept& kept = keptBackdrop(backdrop);
  if (!kept.band) {
    drawAt(kept, {0, 0});
    return;
  }
  // The felt above and below the band, which covers the rest: one screen of pixels in all.
  const Kept& felt = kept_.at(kFeltKey);
  if (checking_) {
    drawable(felt);
    drawable(kept);
    return;
  }
  canvas::drawRows(felt.id, 0, kept.top);
  canvas::drawRows(felt.id, kept.top + kept.height, felt.height - kept.top - kept.height);
  canvas::drawImage(kept.id, 0, kept.top);
}

namespace {

// The names the painter keeps its pieces under (spriteKey, cardKey, roundedRectKey, the banner's):
// a backdrop's and a preview's are not pieces.
bool isPieceKey(const std::string& key) {
  if (key == kBannerKey) return true;
  return key.size() > 1 && (key[0] == 's' || key[0] == 'c' || key[0] == 'r');
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

std::string PicturePainter::keptPiecesJson() const {
  std::string json = "[";
  for (const auto& [key, kept] : kept_) {
    if (!isPieceKey(key) || kept.width == 0 || kept.drawnWidth != kept.width) continue;
    if (json.size() > 1) json += ",";
    json += "[" + quoted(key) + "," + std::to_string(kept.id) + "," + std::to_string(kept.width) +
            "," + std::to_string(kept.height) + "]";
  }
  return json + "]";
}

std::string PicturePainter::pieceKeysJson(const Picture& picture) {
  std::string json = "[";
  const auto add = [&json](const std::string& key) {
    if (json.size() > 1) json += ",";
    json += quoted(key);
  };
  for (const PictureItem& item : picture.items) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, SpriteItem>) {
            if (it.image != Sprite::None) add(spriteKey(it.image, it.frame));
          } else if constexpr (std::is_same_v<T, BoardCardItem>) {
            add(cardKey(it.key, it.frame));
          } else if constexpr (std::is_same_v<T, BannerItem>) {
            add(kBannerKey);
          }
        },
        item);
  }
  return json + "]";
}

int PicturePainter::adoptPiece(const std::string& key, double scale, int width, int height) {
  // No piece is larger than the picture.
  if (scale != scale_ || !isPieceKey(key) || width <= 0 || height <= 0 ||
      width > art::deviceLength(kCanvasWidth, scale_) ||
      height > art::deviceLength(kCanvasHeight, scale_)) {
    return 0;
  }
  return adopt(key, Kept{0, width, height, width, height});
}

void PicturePainter::paintCardBase(HoleSet set) {
  cardBases_.paint(&set, scale_);
}

std::string PicturePainter::cardKey(const std::string& key, int frame) {
  return "c" + key + "/" + std::to_string(frame);
}

bool PicturePainter::paintAhead(const std::string& key, const std::function<art::Image()>& paint) {
  // Until the picture at this scale stands in full, its own art comes first.
  if (freshScale_ || previewing_ || kept_.find(key) != kept_.end()) return false;
  image(key, paint);
  return true;
}

bool PicturePainter::paintCardAhead(const std::string& key, const BoardSketch& sketch, int frame) {
  return paintAhead(cardKey(key, frame),
                    [&] { return art::paintBoardButton(sketch, frame, scale_, cardBases_); });
}

bool PicturePainter::paintSpriteAhead(Sprite sprite, int frame) {
  return paintAhead(spriteKey(sprite, frame),
                    [&] { return art::paintSprite(sprite, frame, scale_); });
}

bool PicturePainter::paintBannerAhead() {
  return paintAhead(kBannerKey, [&] { return art::paintBanner(scale_); });
}

bool PicturePainter::paint(const Picture& picture) {
  const std::string backdrop = backdropKey(picture.backdrop);
  previewing_ = freshScale_ && kept_.find(backdrop) == kept_.end();
  // A preview paints its own art, none of which rests.
  if (!previewing_ && canvas::anyResting() && wakesArt(picture)) return false;
  freshScale_ = false;
  drawPicture(picture);
  if (!previewing_) dropPreviews();
  return true;
}

void PicturePainter::drawPicture(const Picture& picture) {
  drawBackdrop(picture.backdrop);
  for (const PictureItem& item : picture.items) paintItem(item);
  if (picture.dialog) paintDialog(*picture.dialog);
}

bool PicturePainter::wakesArt(const Picture& picture) {
  // Art not kept yet is painted meanwhile, as the picture would paint it.
  checking_ = true;
  waking_ = false;
  drawPicture(picture);
  checking_ = false;
  return waking_;
}

void PicturePainter::forget(int id) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->second.id != id) continue;
    const bool felt = it->first == kFeltKey;
    canvas::dropImage(id);
    kept_.erase(it);
    if (!felt) return;
    // Bands are drawn over the felt: without it they are painted whole again.
    for (auto band = kept_.begin(); band != kept_.end();) {
      if (band->second.band) {
        canvas::dropImage(band->second.id);
        band = kept_.erase(band);
      } else {
        ++band;
      }
    }
    return;
  }
}

int PicturePainter::backdropImage(int backdrop) const {
  if (backdrop < 0 || backdrop > kPlainFelt) return 0;
  const std::string key =
      backdrop == kPlainFelt ? std::string(kFeltKey) : backdropKey(static_cast<Backdrop>(backdrop));
  auto found = kept_.find(key);
  return found == kept_.end() ? 0 : found->second.id;
}

double PicturePainter::dialogTextHeight(const DialogPicture& dialog) const {
  return wrappedHeight(dialog.text, kDialogTextStyle, kDialogTextWidth, measure());
}

// The height is rounded to a whole logical pixel, as the layout takes integers.
DialogLayout PicturePainter::layOutDialog(const DialogPicture& dialog) const {
  return layoutDialog(static_cast<int>(std::lround(dialogTextHeight(dialog))),
                      static_cast<int>(dialog.buttons.size()));
}

std::string PicturePainter::roundedRectKey(const art::DialogRect& rect) {
  auto code = [](art::Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
  };
  return "r" + std::to_string(rect.size.w) + "x" + std::to_string(rect.size.h) + " " +
         std::to_string(rect.radius) + " " + code(rect.fill) + " " + code(rect.edge);
}

art::Image PicturePainter::paintRoundedRect(const art::DialogRect& rect) const {
  return art::paintRoundedRect(device(rect.size.w), device(rect.size.h), rect.radius * scale_,
                               std::max(1.0, 2 * scale_), rect.fill, rect.edge);
}

const PicturePainter::Kept& PicturePainter::roundedRect(const art::DialogRect& rect) {
  return image(roundedRectKey(rect), [&] { return paintRoundedRect(rect); });
}

bool PicturePainter::paintDialogButtonAhead() {
  for (const DialogPicture& dialog : {messageDialog(""), questionDialog("")}) {
    const art::DialogLook look =
        art::dialogLook(layoutDialog(0, static_cast<int>(dialog.buttons.size())), dialog);
    // The panel comes first; the buttons' depths and faces after it.
    for (std::size_t i = 1; i < look.rects.size(); ++i) {
      const art::DialogRect& rect = look.rects[i];
      if (paintAhead(roundedRectKey(rect), [&] { return paintRoundedRect(rect); })) return true;
    }
  }
  return false;
}

void PicturePainter::paintDialog(const DialogPicture& dialog) {
  const art::Rgba8 dim = art::palette::kDialogDim;
  if (!checking_) {
    canvas::fillRect(0, 0, device(kCanvasWidth), device(kCanvasHeight),
                     (std::uint32_t{dim.r} << 24) | (std::uint32_t{dim.g} << 16) |
                         (std::uint32_t{dim.b} << 8) | dim.a);
  }
  const DialogLayout layout = layOutDialog(dialog);
  const art::DialogLook look = art::dialogLook(layout, dialog);
  auto draw = [&](const art::DialogRect& r) { drawAt(roundedRect(r), r.topLeft); };
  draw(look.rects.front());
  for (const PlacedLine& line :
       placeBalanced(dialog.text, kDialogTextStyle, layout.panel.x + kDialogPadding, layout.textTop,
                     kDialogTextWidth, Align::Centre, measure())) {
    drawLine(line);
  }
  for (std::size_t i = 0; i < look.labels.size(); ++i) {
    draw(art::buttonDepth(look, i));
    draw(art::buttonFace(look, i));
    drawLine(placeCentred(dialog.buttons[i], kDialogButtonStyle, look.labels[i]));
  }
}

}  // namespace pegleap::web
