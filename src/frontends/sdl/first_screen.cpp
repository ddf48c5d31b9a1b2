// One thread per image, and the backdrop, which takes as long as the rest together, in bands;
// the threads are started by one of them, so the main thread starts only that one.
#include "frontends/sdl/first_screen.hpp"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <variant>

#include "platform/geometry.hpp"

namespace pegleap::sdl {

namespace {

// Runs on a thread where there is one to be had (under a tight memory limit there may be none),
// else when its result is asked for, on the thread that asks.
template <class Work>
auto aside(Work work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace

FirstScreenPainter::FirstScreenPainter(const Picture& picture) {
  std::vector<Plan> plans;
  const Backdrop backdrop = picture.backdrop;
  Plan& backdropPlan = plans.emplace_back(Plan{Canvas::backdropKey(backdrop), Blend::Opaque, {}});
  const int height = art::deviceLength(static_cast<float>(kCanvasHeight), kLikelyScale);
  for (int band = 0; band < kBackdropBands; ++band) {
    const art::Rows rows{height * band / kBackdropBands, height * (band + 1) / kBackdropBands};
    backdropPlan.bands.emplace_back(
        [backdrop, rows] { return art::paintBackdrop(backdrop, kLikelyScale, rows); });
  }
  // An image the picture has and this painter missed would be painted as the first frame is
  // drawn, starting the canvas's painting threads for it on the way.
  for (const PictureItem& item : picture.items) {
    const auto* sprite = std::get_if<SpriteItem>(&item);
    if (sprite == nullptr || sprite->image == Sprite::None) continue;
    std::string key = Canvas::spriteKey(sprite->image, sprite->frame);
    if (std::any_of(plans.begin(), plans.end(),
                    [&](const Plan& plan) { return plan.key == key; })) {
      continue;
    }
    Plan& plan = plans.emplace_back(Plan{std::move(key), Blend::Alpha, {}});
    plan.bands.emplace_back([image = sprite->image, frame = sprite->frame] {
      return art::paintSprite(image, frame, kLikelyScale);
    });
  }
  // Starting a thread takes the starter 0.1 ms: one thread starts the other nine.
  started_ = aside([plans = std::move(plans)] {
    std::vector<Job> jobs;
    for (const Plan& plan : plans) {
      Job& job = jobs.emplace_back(Job{plan.key, plan.blend, {}});
      for (const std::function<art::Image()>& paint : plan.bands) {
        job.bands.push_back(aside([paint] {
          art::Image image = paint();
          toTextureOrder(image);
          return image;
        }));
      }
    }
    return jobs;
  });
}

std::vector<art::Image> FirstScreenPainter::handTo(Canvas& canvas) {
  std::vector<art::Image> painted;
  if (!started_.valid()) return painted;
  for (Job& job : started_.get()) {
    std::vector<art::Image> bands;
    bands.reserve(job.bands.size());
    for (std::future<art::Image>& band : job.bands) bands.push_back(band.get());
    canvas.adopt(job.key, kLikelyScale, bands, job.blend, ByteOrder::Texture);
    std::move(bands.begin(), bands.end(), std::back_inserter(painted));
  }
  return painted;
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
