// One thread per image: the backdrop and the three buttons take similar times to paint.
#include "frontends/sdl/first_screen.hpp"

#include <system_error>

namespace pegleap::sdl {

namespace {

template <class Paint>
std::future<art::Image> paintAside(Paint paint) {
  auto job = [paint] {
    art::Image image = paint();
    toTextureOrder(image);
    return image;
  };
  try {
    return std::async(std::launch::async, job);
  } catch (const std::system_error&) {
    // No thread to be had (under a tight memory limit, say): the image is painted when it is
    // handed over, on the main thread.
    return std::async(std::launch::deferred, job);
  }
}

}  // namespace

FirstScreenPainter::FirstScreenPainter() {
  jobs_.push_back({Canvas::backdropKey(Backdrop::Menu), Blend::Opaque,
                   paintAside([] { return art::paintBackdrop(Backdrop::Menu, kLikelyScale); })});
  for (Sprite button : {Sprite::ButtonPlay, Sprite::ButtonInfo, Sprite::ButtonExit}) {
    jobs_.push_back({Canvas::spriteKey(button, 0), Blend::Alpha,
                     paintAside([button] { return art::paintSprite(button, 0, kLikelyScale); })});
  }
}

void FirstScreenPainter::handTo(Canvas& canvas) {
  for (Job& job : jobs_) {
    canvas.adopt(job.key, kLikelyScale, job.image.get(), job.blend, ByteOrder::Texture);
  }
  jobs_.clear();
}

std::optional<FirstScreenText> prepareFirstScreenText(const std::vector<TextLine>& lines) {
  std::optional<FontFiles> files = findFonts();
  if (!files) return std::nullopt;
  PreparedText prepared(*files, FirstScreenPainter::kLikelyScale, lines);
  return FirstScreenText{*std::move(files), std::move(prepared)};
}

std::vector<TextLine> linesOf(const Picture& picture) {
  std::vector<TextLine> lines;
  for (const PictureItem& item : picture.items) {
    if (const auto* line = std::get_if<TextItem>(&item)) lines.push_back({line->text, line->style});
  }
  return lines;
}

}  // namespace pegleap::sdl
