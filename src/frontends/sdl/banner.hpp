// The advert banner on the desktop: a local placeholder, with no network and no tracking.
#pragma once

#include "platform/facilities.hpp"

namespace pegleap::sdl {

// The runtime remembers whether the banner shows and puts it in the picture, where it is drawn
// like everything else; there is no advert service behind it to tell.
class SdlBanner : public Banner {
 public:
  void show(int, int, int) override {}
  void hide(int) override {}
};

}  // namespace pegleap::sdl
