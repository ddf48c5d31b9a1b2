// Show and hide only set a flag: calling either twice is the same as calling it once.
#include "frontends/sdl/banner.hpp"

namespace pegleap::sdl {

void SdlBanner::show(int banner, int, int) {
  if (banner != 0 || shown_) return;
  shown_ = true;
  ++version_;
}

void SdlBanner::hide(int banner) {
  if (banner != 0 || !shown_) return;
  shown_ = false;
  ++version_;
}

}  // namespace pegleap::sdl
