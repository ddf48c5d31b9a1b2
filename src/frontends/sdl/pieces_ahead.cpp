// Painting a board's pieces on the painting threads while a page is on show.
#include "frontends/sdl/pieces_ahead.hpp"

#include <atomic>

namespace pegleap::sdl {

struct PiecesAhead::Shared {
  explicit Shared(std::size_t count) : images(count), running(count) {}
  std::vector<std::pair<std::string, art::Image>> images;  // one slot for each job
  std::atomic<std::size_t> running;
};

Uint32 PiecesAhead::paintedEvent() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

PiecesAhead::~PiecesAhead() {
  if (batch_) {
    batch_->cancel();
    PaintPool::finish(*batch_);
  }
}

void PiecesAhead::dropAll() {
  // What is still being painted is not waited for longer than the jobs already running.
  if (batch_) {
    batch_->cancel();
    PaintPool::finish(*batch_);
    batch_.reset();
  }
  shared_.reset();
  making_.clear();
  made_.clear();
  bytes_ = 0;
}

void PiecesAhead::collect() {
  batch_.reset();
  making_.clear();
  if (!shared_) return;
  for (auto& [key, image] : shared_->images) {
    // A job skipped by a cancel painted nothing.
    if (key.empty()) continue;
    Texture texture = makeTexture(renderer_, image, Blend::Alpha, ByteOrder::Texture);
    image = {};
    bytes_ += textureBytes(texture.get());
    made_[key] = std::move(texture);
  }
  shared_.reset();
}

void PiecesAhead::adopt() {
  if (batch_ && batch_->done()) collect();
}

void PiecesAhead::setScale(double scale) {
  if (scale == scale_) return;
  dropAll();
  scale_ = scale;
}

void PiecesAhead::want(bool leadsToBoard, double scale, const std::vector<Piece>& pieces,
                       const TextureCache& kept) {
  setScale(scale);
  if (!leadsToBoard) {
    dropAll();
    return;
  }
  if (batch_) {
    adopt();
    return;
  }
  std::vector<const Piece*> missing;
  for (const Piece& piece : pieces) {
    if (!kept.contains(piece.key) && made_.count(piece.key) == 0) missing.push_back(&piece);
  }
  if (missing.empty()) return;
  auto shared = std::make_shared<Shared>(missing.size());
  std::vector<PaintPool::Job> jobs;
  jobs.reserve(missing.size());
  for (std::size_t i = 0; i < missing.size(); ++i) {
    jobs.emplace_back(
        [shared, slot = &shared->images[i], key = missing[i]->key, paint = missing[i]->paint] {
          art::Image image = paint();
          toTextureOrder(image);
          *slot = {key, std::move(image)};
          if (--shared->running == 0) {
            SDL_Event event{};
            event.type = paintedEvent();
            SDL_PushEvent(&event);
          }
        });
  }
  for (const Piece* piece : missing) making_.insert(piece->key);
  shared_ = std::move(shared);
  batch_ = pool_.submit(std::move(jobs), PaintPool::When::Ahead);
}

Texture PiecesAhead::take(const std::string& key) {
  adopt();
  if (batch_ && making_.count(key) != 0) {
    // It may be one of those being painted: the frame needs it now, and waits for what runs.
    pool_.hurry(batch_);
    PaintPool::finish(*batch_);
    collect();
  }
  auto found = made_.find(key);
  if (found == made_.end()) return nullptr;
  Texture texture = std::move(found->second);
  bytes_ -= textureBytes(texture.get());
  made_.erase(found);
  return texture;
}

}  // namespace pegleap::sdl
