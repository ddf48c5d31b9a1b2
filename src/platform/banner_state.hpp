// The advert banner as the runtime sees it: the frontend's banner, and whether it shows now.
#pragma once

#include <functional>
#include <utility>

#include "platform/facilities.hpp"
#include "platform/geometry.hpp"

namespace pegleap {

// The banner's size on the canvas, and what its local placeholder says.
inline constexpr Size kBannerSize{592, 92};
inline constexpr const char* kBannerLabel = "Advertisement";

// Passes every call on to the frontend's banner and remembers what banner 0 does, so that the
// picture of the screen can hold it.
class BannerState : public Banner {
 public:
  BannerState(Banner& banner, std::function<void()> changed)
      : banner_(banner), changed_(std::move(changed)) {}

  void show(int banner, int x, int y) override {
    banner_.show(banner, x, y);
    if (banner == 0 && (!shown_ || origin_ != Point{x, y})) {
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
  Rect area() const { return {origin_.x, origin_.y, kBannerSize.w, kBannerSize.h}; }

 private:
  Banner& banner_;
  std::function<void()> changed_;
  bool shown_ = false;
  Point origin_;
};

}  // namespace pegleap
