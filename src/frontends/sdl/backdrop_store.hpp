// The screens' backdrops at the output's scale: painted in bands on the painting threads, when a
// picture needs one or ahead of it, and kept within a budget in bytes.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/packed_bands.hpp"
#include "frontends/sdl/paint_jobs.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

// A backdrop is as large as the window and takes 70 to 100 ms to paint at a phone's size, more
// than a player will wait; but there are only five, and a picture names those its screen can
// lead to. So the backdrop on show and those named next are kept, the rest only while the budget
// allows; and those named next are painted ahead, while the player looks at the screen, so that
// even a screen never seen before is shown at once. Only the one on show needs to be a texture:
// the others are kept packed (see PackedBands), painted ahead straight into their packed bands,
// and the one left is packed from its texture, which stays locked until its bands have all run.
// Showing a packed one unpacks it into the texture of the one left when that is packed already,
// so a change of screen allocates nothing. Without a compressor they are all kept as textures.
class BackdropStore {
 public:
  // Backdrops the budget holds as textures: the one on show and the three at most that a screen
  // can lead to. Packed, all five fit in it beside the one on show, and none is painted twice.
  static constexpr std::size_t kBudgetBackdrops = 4;

  BackdropStore(SDL_Renderer* renderer, PaintPool& pool) : renderer_(renderer), pool_(pool) {}
  // Waits for bands still running: they paint into the textures.
  ~BackdropStore();
  BackdropStore(const BackdropStore&) = delete;
  BackdropStore& operator=(const BackdropStore&) = delete;

  // Backdrops at another scale: all kept are let go. The budget is kBudgetBackdrops backdrops.
  void setScale(double scale);
  double scale() const { return scale_; }

  // The picture about to be drawn shows `onShow` and may lead to `next`: of the rest, those
  // used longest ago are let go beyond the budget; `onShow` starts painting if it is not kept,
  // or is hurried if it is being painted ahead. It does not wait.
  void show(Backdrop onShow, const std::vector<Backdrop>& next);
  // The backdrop on show, waiting only for its own bands (and running those not yet started).
  SDL_Texture* texture(Backdrop backdrop);
  // Paints ahead those of `next` not kept, most likely first, as far as the budget allows.
  void paintAhead(const std::vector<Backdrop>& next);
  // Takes a backdrop painted elsewhere for the present scale (its bytes in texture order), whole
  // or in bands from top to bottom.
  void adopt(Backdrop backdrop, double scale, std::span<const art::Image> bands);

  // Kept: painted or being painted, as a texture or packed.
  bool kept(Backdrop backdrop) const {
    return slot(backdrop).texture != nullptr || slot(backdrop).packed != nullptr;
  }
  bool painted(Backdrop backdrop) const;
  // Whether it is kept as a texture (the one on show always is), and whether packed.
  bool asTexture(Backdrop backdrop) const { return slot(backdrop).texture != nullptr; }
  bool packed(Backdrop backdrop) const;
  // The bytes of the backdrops kept (one still being packed counts as half a texture), and of
  // those let go whose last bands still run: these are freed as soon as the bands end, so the
  // budget is of the kept only.
  std::size_t keptBytes() const;
  std::size_t bytes() const;
  std::size_t budget() const { return kBudgetBackdrops * backdropBytes(); }
  std::size_t backdropBytes() const;

 private:
  struct Slot {
    Texture texture;
    PaintPool::Handle bands;  // while jobs paint or unpack into, or pack from, the locked texture
    std::shared_ptr<PackedBands> packed;
    PaintPool::Handle packing;                    // while jobs paint or pack into `packed`
    std::shared_ptr<std::atomic<bool>> unpacked;  // while `bands` unpack: whether all did whole
    std::uint64_t used = 0;                       // the picture that showed it last
  };
  Slot& slot(Backdrop backdrop) { return slots_[static_cast<std::size_t>(backdrop)]; }
  const Slot& slot(Backdrop backdrop) const { return slots_[static_cast<std::size_t>(backdrop)]; }
  // Starts painting a backdrop into a new texture.
  void start(Backdrop backdrop, PaintPool::When when);
  // Starts painting a backdrop ahead into packed bands.
  void startPacked(Backdrop backdrop);
  // A backdrop no longer on show: its texture goes if it is packed, or starts being packed.
  void shelve(Slot& slot);
  // Starts packing a texture not packed yet from its pixels, locked until they are packed.
  void packTexture(Slot& slot);
  // Starts unpacking a packed backdrop into a texture, for now; false when it is not packed
  // whole.
  bool unpack(Slot& slot);
  // A texture for a backdrop at the present scale: the spare one left, or a new one.
  Texture takeTexture();
  int bandCount(int height) const;
  // Unlocks a backdrop whose bands have all run.
  void settle(Slot& slot);
  void letGo(Slot& slot);
  // Lets go of backdrops neither on show nor next until `wanted` more bytes fit the budget.
  void makeRoom(std::size_t wanted);
  // Frees what was let go while its bands still ran, once they have ended.
  void reap();

  SDL_Renderer* renderer_;
  PaintPool& pool_;
  double scale_ = 0;
  std::array<Slot, 5> slots_;
  std::vector<Slot> leaving_;
  Texture spare_;  // the texture of a backdrop left, already packed, until the next is shown
  std::uint64_t picture_ = 0;
  Backdrop onShow_ = Backdrop::Menu;
  std::vector<Backdrop> next_;
};

}  // namespace pegleap::sdl
