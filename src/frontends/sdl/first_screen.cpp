// One thread per image, and the backdrop, which takes as long as the rest together, in bands.
#include "frontends/sdl/first_screen.hpp"

#include <algorithm>
#include <system_error>
#include <variant>

#include "platform/geometry.hpp"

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

FirstScreenPainter::FirstScreenPainter(const Picture& picture) {
  const Backdrop backdrop = picture.backdrop;
  Job& backdropJob = jobs_.emplace_back(Job{Canvas::backdropKey(backdrop), Blend::Opaque, {}});
  const int height = art::deviceLength(static_cast<float>(kCanvasHeight), kLikelyScale);
  for (int band = 0; band < kBackdropBands; ++band) {
    const art::Rows rows{height * band / kBackdropBands, height * (band + 1) / kBackdropBands};
    backdropJob.bands.push_back(
        paintAside([backdrop, rows] { return art::paintBackdrop(backdrop, kLikelyScale, rows); }));
  }
  // An image the picture has and this painter missed would be painted as the first frame is
  // drawn, starting the canvas's painting threads for it on the way.
  for (const PictureItem& item : picture.items) {
    const auto* sprite = std::get_if<SpriteItem>(&item);
    if (sprite == nullptr || sprite->image == Sprite::None) continue;
    std::string key = Canvas::spriteKey(sprite->image, sprite->frame);
    if (std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.key == key; })) {
      continue;
    }
    Job& job = jobs_.emplace_back(Job{std::move(key), Blend::Alpha, {}});
    job.bands.push_back(paintAside([image = sprite->image, frame = sprite->frame] {
      return art::paintSprite(image, frame, kLikelyScale);
    }));
  }
}

void FirstScreenPainter::handTo(Canvas& canvas) {
  for (Job& job : jobs_) {
    std::vector<art::Image> bands;
    bands.reserve(job.bands.size());
    for (std::future<art::Image>& band : job.bands) bands.push_back(band.get());
    canvas.adopt(job.key, kLikelyScale, bands, job.blend, ByteOrder::Texture);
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
