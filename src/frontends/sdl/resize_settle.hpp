// When to draw while the window is being resized: once the resizing has settled.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pegleap::sdl {

// A window dragged by its edge changes size every few milliseconds, and each new scale would
// have every image painted afresh: forty resizes in a row would cost seconds of work nobody sees.
// So a frame at a new scale waits until no resize has come for kSettleMs; one at the scale
// already painted (a resize that only moves the letterbox) is drawn at once, as it costs little.
class ResizeSettle {
 public:
  static constexpr std::uint64_t kSettleMs = 60;

  void resized(std::uint64_t nowMs) {
    lastResize_ = nowMs;
    pending_ = true;
  }
  // Whether a frame that changes the scale (`newScale`) should wait, at `nowMs`.
  bool waits(std::uint64_t nowMs, bool newScale) {
    if (!pending_) return false;
    if (nowMs >= lastResize_ + kSettleMs) pending_ = false;
    return pending_ && newScale;
  }
  // How long a sleeping loop may sleep before the frame that waits is due: `most` with none.
  int sleepMs(std::uint64_t nowMs, int most) const {
    if (!pending_) return most;
    const std::uint64_t due = lastResize_ + kSettleMs;
    return static_cast<int>(std::clamp<std::uint64_t>(due > nowMs ? due - nowMs : 0, 1,
                                                      static_cast<std::uint64_t>(most)));
  }
  bool pending() const { return pending_; }

 private:
  std::uint64_t lastResize_ = 0;
  bool pending_ = false;
};

}  // namespace pegleap::sdl
