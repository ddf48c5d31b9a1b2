// The picture is drawn from nothing each time, once its images are ready: backdrop, items in
// order, then the dialog.
#include "frontends/sdl/scene_drawer.hpp"

#include <algorithm>
#include <variant>

#include "art/palette.hpp"
#include "frontends/sdl/dialog_drawer.hpp"

namespace pegleap::sdl {

namespace {

// Paragraphs stacked from the top down, the whole block centred vertically in its area.
void drawBlock(Text& text, const TextBlock& block) {
  const Rect& area = block.area;
  auto layOut = [&](bool draw, int top) {
    int y = top;
    for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
      const Paragraph& paragraph = block.paragraphs[i];
      if (i > 0) y += paragraph.gapBefore;
      y += draw ? text.drawWrapped(paragraph.text, paragraph.style, area.x, y, area.w, block.align)
                : text.wrappedHeight(paragraph.text, paragraph.style, area.w, block.align);
    }
    return y - top;
  };
  const int height = layOut(false, 0);
  layOut(true, area.y + std::max(0, (area.h - height) / 2));
}

struct ItemDrawer {
  Canvas& canvas;
  void operator()(const SpriteItem& item) const {
    if (item.image == Sprite::None) return;
    canvas.drawCentred(canvas.sprite(item.image, item.frame), item.centre);
  }
  void operator()(const TextItem& item) const {
    canvas.text().drawLine(item.text, item.style, item.centre);
  }
  void operator()(const TextBlock& item) const { drawBlock(canvas.text(), item); }
  void operator()(const BoardCardItem& item) const {
    canvas.drawCentred(canvas.boardCard(item), item.centre);
  }
  void operator()(const BannerItem& item) const {
    canvas.drawAt(canvas.banner(), {item.area.x, item.area.y});
    canvas.text().drawLine(item.label, item.style, item.area.centre());
  }
};

}  // namespace

void drawPicture(Canvas& canvas, const Picture& picture) {
  canvas.prepare(picture);
  SDL_Texture* backdrop = canvas.backdrop(picture.backdrop);
  if (backdrop == nullptr) canvas.fillOutput(art::palette::kNoBackdropColour);
  canvas.drawAt(backdrop, {0, 0});
  for (const PictureItem& item : picture.items) std::visit(ItemDrawer{canvas}, item);
  if (picture.dialog) drawDialog(canvas, *picture.dialog);
  canvas.fillBars(picture);
  canvas.text().trim();
}

}  // namespace pegleap::sdl
