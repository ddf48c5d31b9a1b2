// Painting backdrops in bands into locked textures, and choosing which to keep.
#include "frontends/sdl/backdrop_store.hpp"

#include <algorithm>
#include <cstring>

#include "art/art.hpp"
#include "platform/geometry.hpp"

namespace pegleap::sdl {

namespace {

// Bands of a backdrop per painting thread: a few more bands than threads even out the bands'
// unequal costs (the board lies across some rows only), without making each too thin.
constexpr int kBandsPerThread = 2;

}  // namespace

BackdropStore::~BackdropStore() {
  for (Slot& slot : slots_) letGo(slot);
  for (Slot& leaving : leaving_) {
    if (leaving.bands) PaintPool::finish(*leaving.bands);
  }
}

void BackdropStore::setScale(double scale) {
  if (scale == scale_) return;
  for (Slot& slot : slots_) letGo(slot);
  scale_ = scale;
}

std::size_t BackdropStore::backdropBytes() const {
  if (scale_ <= 0) return 0;
  return static_cast<std::size_t>(art::deviceLength(kCanvasWidth, scale_)) *
         static_cast<std::size_t>(art::deviceLength(kCanvasHeight, scale_)) * 4;
}

std::size_t BackdropStore::keptBytes() const {
  std::size_t total = 0;
  for (const Slot& slot : slots_) total += slot.texture ? backdropBytes() : 0;
  return total;
}

std::size_t BackdropStore::bytes() const {
  std::size_t total = keptBytes();
  for (const Slot& leaving : leaving_) total += leaving.texture ? backdropBytes() : 0;
  return total;
}

bool BackdropStore::painted(Backdrop backdrop) const {
  const Slot& kept = slot(backdrop);
  return kept.texture != nullptr && (!kept.bands || kept.bands->done());
}

void BackdropStore::start(Backdrop backdrop, PaintPool::When when) {
  const double scale = scale_;
  const int width = art::deviceLength(kCanvasWidth, scale);
  const int height = art::deviceLength(kCanvasHeight, scale);
  Texture texture(
      SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return;
  // Backdrops cover the whole canvas, so they are copied without blending.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  const int bands = std::min(height, std::max(1, pool_.threads()) * kBandsPerThread);
  std::vector<PaintPool::Job> jobs;
  jobs.reserve(static_cast<std::size_t>(bands));
  for (int i = 0; i < bands; ++i) {
    const art::Rows rows{height * i / bands, height * (i + 1) / bands};
    auto* target = static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(rows.first) * pitch;
    jobs.emplace_back([backdrop, scale, rows, target, pitch] {
      const art::Image band = art::paintBackdrop(backdrop, scale, rows);
      // SDL_ConvertPixels touches nothing of SDL's state: it is safe off the main thread.
      SDL_ConvertPixels(band.width, band.height, SDL_PIXELFORMAT_RGBA32, band.rgba.data(),
                        band.width * 4, kTextureFormat, target, pitch);
    });
  }
  Slot& kept = slot(backdrop);
  kept.texture = std::move(texture);
  kept.bands = pool_.submit(std::move(jobs), when);
}

void BackdropStore::settle(Slot& kept) {
  if (!kept.bands) return;
  SDL_UnlockTexture(kept.texture.get());
  kept.bands.reset();
}

void BackdropStore::letGo(Slot& kept) {
  if (!kept.texture) return;
  if (kept.bands && !kept.bands->done()) {
    // Bands still running paint into its pixels: it is freed once they have ended.
    kept.bands->cancel();
    leaving_.push_back(std::move(kept));
  } else {
    settle(kept);
  }
  kept = Slot{};
}

void BackdropStore::reap() {
  std::erase_if(leaving_, [&](Slot& leaving) {
    if (leaving.bands && !leaving.bands->done()) return false;
    settle(leaving);
    return true;
  });
}

void BackdropStore::makeRoom(std::size_t wanted) {
  auto needed = [&](std::size_t i) {
    const auto backdrop = static_cast<Backdrop>(i);
    return backdrop == onShow_ || std::find(next_.begin(), next_.end(), backdrop) != next_.end();
  };
  // The backdrops of screens the player cannot reach in one step go, those shown longest ago
  // first.
  while (keptBytes() + wanted > budget()) {
    Slot* oldest = nullptr;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      Slot& candidate = slots_[i];
      if (!candidate.texture || needed(i)) continue;
      if (oldest == nullptr || candidate.used < oldest->used) oldest = &candidate;
    }
    if (oldest == nullptr) return;
    letGo(*oldest);
  }
}

void BackdropStore::show(Backdrop onShow, const std::vector<Backdrop>& next) {
  reap();
  onShow_ = onShow;
  next_ = next;
  slot(onShow).used = ++picture_;
  Slot& shown = slot(onShow);
  makeRoom(shown.texture ? 0 : backdropBytes());
  if (!shown.texture) {
    start(onShow, PaintPool::When::Now);
  } else if (shown.bands) {
    pool_.hurry(shown.bands);
  }
}

SDL_Texture* BackdropStore::texture(Backdrop backdrop) {
  Slot& kept = slot(backdrop);
  if (!kept.texture) start(backdrop, PaintPool::When::Now);
  if (kept.bands) {
    PaintPool::finish(*kept.bands);
    settle(kept);
  }
  return kept.texture.get();
}

void BackdropStore::paintAhead(const std::vector<Backdrop>& next) {
  reap();
  next_ = next;
  for (const Backdrop backdrop : next) {
    if (kept(backdrop)) continue;
    makeRoom(backdropBytes());
    if (keptBytes() + backdropBytes() > budget()) break;
    start(backdrop, PaintPool::When::Ahead);
  }
}

void BackdropStore::adopt(Backdrop backdrop, double scale, const art::Image& image) {
  if (scale != scale_ || kept(backdrop)) return;
  Texture texture = makeTexture(renderer_, image, Blend::Opaque, ByteOrder::Texture);
  if (!texture) return;
  slot(backdrop).texture = std::move(texture);
}

}  // namespace pegleap::sdl
