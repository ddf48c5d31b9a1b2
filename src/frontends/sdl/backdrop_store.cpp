// Painting backdrops in bands into locked textures or packed bands, and choosing which to keep.
#include "frontends/sdl/backdrop_store.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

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
    if (leaving.packing) PaintPool::finish(*leaving.packing);
  }
}

void BackdropStore::setScale(double scale) {
  if (scale == scale_) return;
  for (Slot& slot : slots_) letGo(slot);
  spare_.reset();
  scale_ = scale;
}

std::size_t BackdropStore::backdropBytes() const {
  if (scale_ <= 0) return 0;
  return static_cast<std::size_t>(art::deviceLength(kCanvasWidth, scale_)) *
         static_cast<std::size_t>(art::deviceLength(kCanvasHeight, scale_)) * 4;
}

std::size_t BackdropStore::keptBytes() const {
  std::size_t total = 0;
  for (const Slot& slot : slots_) {
    total += slot.texture ? backdropBytes() : 0;
    if (slot.packed) {
      // Backdrops pack to less than half their bytes (2 to 2.4 times smaller at a phone's size).
      const bool done = !slot.packing || slot.packing->done();
      total += done ? slot.packed->bytes() : backdropBytes() / 2;
    }
  }
  return total;
}

std::size_t BackdropStore::bytes() const {
  std::size_t total = keptBytes() + (spare_ ? backdropBytes() : 0);
  for (const Slot& leaving : leaving_) total += leaving.texture ? backdropBytes() : 0;
  return total;
}

bool BackdropStore::packed(Backdrop backdrop) const {
  const Slot& kept = slot(backdrop);
  return kept.packed && (!kept.packing || kept.packing->done()) && kept.packed->complete();
}

bool BackdropStore::painted(Backdrop backdrop) const {
  const Slot& kept = slot(backdrop);
  if (kept.texture) {
    // A texture being packed is painted already; one being painted or unpacked is not yet.
    return !kept.bands || kept.bands->done() || kept.bands == kept.packing;
  }
  return packed(backdrop);
}

int BackdropStore::bandCount(int height) const {
  return std::min(height, std::max(1, pool_.threads()) * kBandsPerThread);
}

Texture BackdropStore::takeTexture() {
  if (spare_) return std::move(spare_);
  const int width = art::deviceLength(kCanvasWidth, scale_);
  const int height = art::deviceLength(kCanvasHeight, scale_);
  Texture texture(
      SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
  // Backdrops cover the whole canvas, so they are copied without blending.
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  return texture;
}

void BackdropStore::start(Backdrop backdrop, PaintPool::When when) {
  const double scale = scale_;
  Texture texture = takeTexture();
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return;
  const int height = art::deviceLength(kCanvasHeight, scale);
  const int bands = bandCount(height);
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

void BackdropStore::startPacked(Backdrop backdrop) {
  const double scale = scale_;
  const int width = art::deviceLength(kCanvasWidth, scale);
  const int height = art::deviceLength(kCanvasHeight, scale);
  auto packed = std::make_shared<PackedBands>(height, width * 4, bandCount(height));
  std::vector<PaintPool::Job> jobs;
  jobs.reserve(static_cast<std::size_t>(packed->bands()));
  for (int i = 0; i < packed->bands(); ++i) {
    jobs.emplace_back([backdrop, scale, packed, i] {
      art::Image band =
          art::paintBackdrop(backdrop, scale, art::Rows{packed->firstRow(i), packed->endRow(i)});
      toTextureOrder(band);
      packed->pack(i, band.rgba.data(), band.width * 4);
    });
  }
  Slot& kept = slot(backdrop);
  kept.packed = std::move(packed);
  kept.packing = pool_.submit(std::move(jobs), PaintPool::When::Ahead);
}

void BackdropStore::shelve(Slot& kept) {
  if (!kept.texture || kept.bands) return;
  if (kept.packed) {
    if (kept.packing) PaintPool::finish(*kept.packing);
    kept.packing.reset();
    if (kept.packed->complete()) {
      // It can be unpacked again whenever it is shown: its texture serves the next one shown.
      spare_ = std::move(kept.texture);
      return;
    }
    kept.packed.reset();
  }
  packTexture(kept);
}

void BackdropStore::packTexture(Slot& kept) {
  if (!PackedBands::available() || !kept.texture || kept.bands || kept.packed) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(kept.texture.get(), nullptr, &pixels, &pitch) != 0) return;
  const int height = art::deviceLength(kCanvasHeight, scale_);
  const int width = art::deviceLength(kCanvasWidth, scale_);
  auto packed = std::make_shared<PackedBands>(height, width * 4, bandCount(height));
  std::vector<PaintPool::Job> jobs;
  jobs.reserve(static_cast<std::size_t>(packed->bands()));
  for (int i = 0; i < packed->bands(); ++i) {
    const auto* rows = static_cast<const Uint8*>(pixels) +
                       static_cast<std::ptrdiff_t>(packed->firstRow(i)) * pitch;
    jobs.emplace_back([packed, i, rows, pitch] { packed->pack(i, rows, pitch); });
  }
  kept.packed = std::move(packed);
  kept.packing = pool_.submit(std::move(jobs), PaintPool::When::Ahead);
  // The texture stays locked while its pixels are read; reap lets it go once they are packed.
  kept.bands = kept.packing;
}

bool BackdropStore::unpack(Slot& kept) {
  if (kept.packing) {
    pool_.hurry(kept.packing);
    PaintPool::finish(*kept.packing);
    kept.packing.reset();
  }
  if (!kept.packed->complete()) {
    kept.packed.reset();
    return false;
  }
  Texture texture = takeTexture();
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return false;
  const std::shared_ptr<PackedBands>& packed = kept.packed;
  std::vector<PaintPool::Job> jobs;
  jobs.reserve(static_cast<std::size_t>(packed->bands()));
  auto whole = std::make_shared<std::atomic<bool>>(true);
  for (int i = 0; i < packed->bands(); ++i) {
    auto* rows =
        static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(packed->firstRow(i)) * pitch;
    jobs.emplace_back([packed, i, rows, pitch, whole] {
      if (!packed->unpack(i, rows, pitch)) *whole = false;
    });
  }
  // The bands unpack while the rest of the picture is made ready; texture() waits for them.
  kept.texture = std::move(texture);
  kept.bands = pool_.submit(std::move(jobs), PaintPool::When::Now);
  kept.unpacked = std::move(whole);
  return true;
}

void BackdropStore::settle(Slot& kept) {
  if (!kept.bands) return;
  SDL_UnlockTexture(kept.texture.get());
  kept.bands.reset();
}

void BackdropStore::letGo(Slot& kept) {
  if (kept.packing) kept.packing->cancel();
  if (!kept.texture) {
    // Jobs still packing hold the packed bands themselves: they go when those end.
    kept = Slot{};
    return;
  }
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
  // A texture packed while another screen was on show goes once its bands are packed; if they
  // could not be, it stays a texture.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& kept = slots_[i];
    if (!kept.texture || !kept.packed || kept.bands != kept.packing || !kept.packing ||
        !kept.packing->done()) {
      continue;
    }
    settle(kept);
    kept.packing.reset();
    if (!kept.packed->complete()) {
      kept.packed.reset();
    } else if (static_cast<Backdrop>(i) != onShow_) {
      kept.texture.reset();
    }
  }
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
      if (!(candidate.texture || candidate.packed) || needed(i)) continue;
      if (oldest == nullptr || candidate.used < oldest->used) oldest = &candidate;
    }
    if (oldest == nullptr) return;
    letGo(*oldest);
  }
}

void BackdropStore::show(Backdrop onShow, const std::vector<Backdrop>& next) {
  reap();
  const Backdrop left = onShow_;
  onShow_ = onShow;
  next_ = next;
  if (left != onShow) shelve(slot(left));
  slot(onShow).used = ++picture_;
  Slot& shown = slot(onShow);
  makeRoom(shown.texture ? 0 : backdropBytes());
  if (!shown.texture && shown.packed && !unpack(shown)) {
    // Its bands could not be packed whole: it is painted afresh.
    shown.packed.reset();
  }
  if (!shown.texture) {
    start(onShow, PaintPool::When::Now);
  } else if (shown.bands) {
    pool_.hurry(shown.bands);
  }
  // A texture not taken by the backdrop shown is not kept for one that may never come.
  spare_.reset();
}

SDL_Texture* BackdropStore::texture(Backdrop backdrop) {
  Slot& kept = slot(backdrop);
  if (!kept.texture && kept.packed) unpack(kept);
  if (!kept.texture) start(backdrop, PaintPool::When::Now);
  if (kept.bands) {
    PaintPool::finish(*kept.bands);
    if (kept.bands == kept.packing) kept.packing.reset();
    settle(kept);
  }
  if (kept.unpacked && !*kept.unpacked) {
    // A band did not unpack whole: the backdrop is painted afresh, into the same texture.
    kept.packed.reset();
    spare_ = std::move(kept.texture);
    start(backdrop, PaintPool::When::Now);
    if (kept.bands) PaintPool::finish(*kept.bands);
    settle(kept);
    spare_.reset();
  }
  kept.unpacked.reset();
  return kept.texture.get();
}

void BackdropStore::paintAhead(const std::vector<Backdrop>& next) {
  reap();
  next_ = next;
  for (const Backdrop backdrop : next) {
    if (kept(backdrop)) continue;
    const std::size_t wanted = PackedBands::available() ? backdropBytes() / 2 : backdropBytes();
    makeRoom(wanted);
    if (keptBytes() + wanted > budget()) break;
    if (PackedBands::available()) {
      startPacked(backdrop);
    } else {
      start(backdrop, PaintPool::When::Ahead);
    }
  }
  // A backdrop painted for show (or at start-up) is packed too, after those ahead, so that
  // leaving its screen frees its texture for the next one at once.
  packTexture(slot(onShow_));
}

void BackdropStore::adopt(Backdrop backdrop, double scale, std::span<const art::Image> bands) {
  if (scale != scale_ || kept(backdrop)) return;
  Texture texture = makeTexture(renderer_, bands, Blend::Opaque, ByteOrder::Texture);
  if (!texture) return;
  slot(backdrop).texture = std::move(texture);
}

}  // namespace pegleap::sdl
