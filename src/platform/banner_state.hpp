// The advert banner as the runtime sees it: the frontend's banner, and whether it shows now.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/facilities.hpp"
#include "platform/geometry.hpp"

namespace pegleap {

// The banner's size on the canvas, and what it says when the game gives it nothing to say.
inline constexpr Size kBannerSize{592, 92};
inline constexpr const char* kBannerLabel = "Pegleap";

// Passes every call on to the frontend's banner and remembers what banner 0 does, so that the
// picture of the screen can hold it. No advertising network is reached: the banner carries the
// game's own tips instead, the next one each time it comes into view.
class BannerState : public Banner {
 public:
  BannerState(Banner& banner, std::function<void()> changed)
      : banner_(banner), changed_(std::move(changed)) {}

  void show(int banner, int x, int y) override {
    banner_.show(banner, x, y);
    if (banner == 0 && (!shown_ || origin_ != Point{x, y})) {
      // One turn further: the tips, then the screen's own note (a board's record), if any.
      if (!shown_ && !tips_.empty()) tip_ = (tip_ + 1) % (tips_.size() + 1);
      shown_ = true;
      origin_ = {x, y};
      changed_();
    }
  }
  void hide(int banner) override {
    banner_.hide(banner);
    if (banner == 0 && shown_) {
      shown_ = false;
      changed_();
    }
  }
  bool shown() const { return shown_; }
  // What the banner says in turn; the first shows the first time it comes into view.
  void setTips(std::vector<std::string> tips) {
    tips_ = std::move(tips);
    tip_ = tips_.size();
  }
  // What the screen that shows the banner adds to the turns (a board's record), until the next.
  void setNote(std::string note) { note_ = std::move(note); }
  std::string label() const {
    if (tip_ < tips_.size()) return tips_[tip_];
    if (!note_.empty()) return note_;
    return tips_.empty() ? kBannerLabel : tips_.front();
  }
  Rect area() const { return {origin_.x, origin_.y, kBannerSize.w, kBannerSize.h}; }

 private:
  Banner& banner_;
  std::function<void()> changed_;
  bool shown_ = false;
  Point origin_;
  std::vector<std::string> tips_;
  std::string note_;
  std::size_t tip_ = 0;
};

}  // namespace pegleap
