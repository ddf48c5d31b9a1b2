// Each paragraph, line and dialog is one job of a batch painted ahead; what a job makes goes into
// a slot of its own, so the jobs share nothing but a count of the bytes they have taken.
#include "frontends/sdl/text_ahead.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "frontends/sdl/canvas.hpp"
#include "frontends/sdl/dialog_drawer.hpp"
#include "platform/dialog_layout.hpp"

namespace pegleap::sdl {

namespace {

std::size_t surfaceBytes(const Surface& surface) {
  return surface ? static_cast<std::size_t>(surface->pitch) * surface->h : 0;
}

std::size_t imageBytes(const art::Image& image) {
  return static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

// The jobs' shared state: their slots, and the bytes taken of the budget, so that what goes
// beyond it is let go as soon as it is made instead of being kept until the batch ends.
struct TextAhead::Shared {
  explicit Shared(std::size_t jobs, std::size_t budget) : slots(jobs), left(budget) {}
  // Called by each job as it ends; the last one tells the drawing thread.
  void ended() {
    if (--running == 0) {
      SDL_Event event{};
      event.type = madeEvent();
      SDL_PushEvent(&event);
    }
  }
  bool take(std::size_t bytes) {
    std::size_t now = left.load();
    while (now >= bytes) {
      if (left.compare_exchange_weak(now, now - bytes)) return true;
    }
    return false;
  }
  std::vector<Made> slots;
  std::atomic<std::size_t> left;
  std::atomic<std::size_t> running{0};
};

Uint32 TextAhead::madeEvent() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void TextAhead::adopt() {
  if (batch_ && batch_->done()) collect();
}

TextAhead::~TextAhead() {
  if (batch_) {
    batch_->cancel();
    PaintPool::finish(*batch_);
  }
}

void TextAhead::setBox(const Letterbox& box) {
  if (box.scale != box_.scale) {
    settle();
    dropAll();
  }
  box_ = box;
}

void TextAhead::dropAll() {
  texts_.clear();
  images_.clear();
  asked_.clear();
  bytes_ = 0;
}

void TextAhead::settle() {
  if (!batch_) return;
  batch_->cancel();
  PaintPool::finish(*batch_);
  collect();
}

void TextAhead::collect() {
  batch_.reset();
  making_.clear();
  makingImages_ = false;
  if (!shared_) return;
  for (Made& made : shared_->slots) {
    for (auto& [key, white] : made.texts) {
      Texture texture = Text::whiteTexture(renderer_, white);
      white.reset();
      bytes_ += textureBytes(texture.get());
      texts_[key] = std::move(texture);
    }
    for (auto& [key, image] : made.images) {
      Texture texture = makeTexture(renderer_, image, Blend::Alpha, ByteOrder::Texture);
      image = {};
      bytes_ += textureBytes(texture.get());
      images_[key] = std::move(texture);
    }
    made = {};
  }
  shared_.reset();
}

void TextAhead::want(const Picture& picture, const Text& text) {
  std::vector<TextPiece> pieces;
  for (const TextBlock& block : picture.upcomingText) {
    for (const Paragraph& paragraph : block.paragraphs) {
      pieces.push_back({paragraph.text, paragraph.style, block.area.w, block.align});
    }
  }
  std::vector<const DialogPicture*> dialogs;
  for (const DialogPicture& dialog : picture.upcomingDialogs) {
    // A dialog whose text is kept was shown already, and its panel is kept with it.
    if (text.kept(dialogTextPiece(dialog.text))) continue;
    dialogs.push_back(&dialog);
    for (const std::string& label : dialog.buttons) {
      pieces.push_back({label, kDialogButtonStyle, 0, Align::Centre});
    }
  }
  std::vector<std::string> asked;
  asked.reserve(pieces.size() + dialogs.size());
  for (const TextPiece& piece : pieces) asked.push_back(text.keyOf(piece));
  for (const DialogPicture* dialog : dialogs) {
    asked.push_back("dialog " + text.keyOf(dialogTextPiece(dialog->text)));
  }
  if (asked == asked_) {
    if (batch_ && batch_->done()) collect();
    return;
  }

  // What this picture does not name is let go; what it names and is made is kept.
  settle();
  asked_ = asked;
  const std::set<std::string> named(asked.begin(), asked.end());
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (named.count(it->first) != 0 || named.count("dialog " + it->first) != 0) {
      ++it;
    } else {
      bytes_ -= textureBytes(it->second.get());
      it = texts_.erase(it);
    }
  }
  // The panels are few and quick to paint: those of the dialogs named are painted afresh.
  for (const auto& [key, image] : images_) bytes_ -= textureBytes(image.get());
  images_.clear();

  // The pieces of one style share one job and its face: each face holds tables of the font of
  // its own, which would be made again for every piece.
  std::vector<std::vector<std::pair<std::string, TextPiece>>> groups;
  std::map<std::pair<int, bool>, std::size_t> groupOf;
  std::set<std::string> started;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& key = asked[i];
    if (text.kept(pieces[i]) || texts_.count(key) != 0 || !started.insert(key).second) continue;
    const auto style = std::pair{pieces[i].style.size, pieces[i].style.bold};
    const auto [group, added] = groupOf.try_emplace(style, groups.size());
    if (added) groups.emplace_back();
    groups[group->second].emplace_back(key, pieces[i]);
  }
  std::vector<PaintPool::Job> jobs;
  auto shared = std::make_shared<Shared>(groups.size() + dialogs.size(),
                                         budget_ > bytes_ ? budget_ - bytes_ : 0);
  const Letterbox box = box_;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    jobs.emplace_back(
        [shared, slot = &shared->slots[g], files = files_, box, group = std::move(groups[g])] {
          std::vector<TextPiece> texts;
          texts.reserve(group.size());
          for (const auto& [key, piece] : group) texts.push_back(piece);
          std::vector<Surface> made = Text::renderAside(files, box, texts);
          for (std::size_t i = 0; i < made.size(); ++i) {
            if (made[i] && shared->take(surfaceBytes(made[i]))) {
              slot->texts.emplace_back(group[i].first, std::move(made[i]));
            }
          }
          shared->ended();
        });
  }
  for (std::size_t d = 0; d < dialogs.size(); ++d) {
    const TextPiece piece = dialogTextPiece(dialogs[d]->text);
    const std::string key = text.keyOf(piece);
    const bool rendered = texts_.count(key) != 0;
    started.insert(key);
    jobs.emplace_back([shared, slot = &shared->slots[groups.size() + d], files = files_, box, piece,
                       key, rendered, dialog = *dialogs[d]] {
      // The panel is as tall as the text: the text is rendered first, whether kept or not.
      Surface white = Text::renderAside(files, box, piece);
      const int height = white ? static_cast<int>(std::lround(white->h / box.scale)) : 0;
      const DialogLayout layout =
          pegleap::layoutDialog(height, static_cast<int>(dialog.buttons.size()));
      std::set<std::string> painted;
      for (const DialogRect& rect : dialogRects(layout, dialog)) {
        std::string rounded = Canvas::roundedKey(rect.size, rect.radius, rect.fill, rect.edge);
        if (!painted.insert(rounded).second) continue;
        art::Image image = Canvas::paintRounded(box, rect.size, rect.radius, rect.fill, rect.edge);
        toTextureOrder(image);
        if (shared->take(imageBytes(image))) {
          slot->images.emplace_back(std::move(rounded), std::move(image));
        }
      }
      if (!rendered && white && shared->take(surfaceBytes(white))) {
        slot->texts.emplace_back(key, std::move(white));
      }
      shared->ended();
    });
  }
  if (jobs.empty()) return;
  making_ = std::move(started);
  makingImages_ = !dialogs.empty();
  shared->running = jobs.size();
  shared_ = std::move(shared);
  batch_ = pool_.submit(std::move(jobs), PaintPool::When::Ahead);
}

bool TextAhead::waitFor(const std::string& key, bool image) {
  if (!batch_ || (image ? !makingImages_ : making_.count(key) == 0)) return false;
  pool_.hurry(batch_);
  PaintPool::finish(*batch_);
  collect();
  return true;
}

Texture TextAhead::takeText(const std::string& key) {
  adopt();
  auto found = texts_.find(key);
  if (found == texts_.end() && waitFor(key, false)) found = texts_.find(key);
  if (found == texts_.end()) return nullptr;
  Texture texture = std::move(found->second);
  bytes_ -= textureBytes(texture.get());
  texts_.erase(found);
  return texture;
}

Texture TextAhead::takeImage(const std::string& key) {
  adopt();
  auto found = images_.find(key);
  if (found == images_.end() && waitFor(key, true)) found = images_.find(key);
  if (found == images_.end()) return nullptr;
  Texture texture = std::move(found->second);
  bytes_ -= textureBytes(texture.get());
  images_.erase(found);
  return texture;
}

bool TextAhead::holds(const std::string& key) const {
  return texts_.count(key) != 0 || images_.count(key) != 0;
}

}  // namespace pegleap::sdl
