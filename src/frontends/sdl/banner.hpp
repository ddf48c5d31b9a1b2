// The advert banner: a local placeholder with no network, shown and hidden by the game.
#pragma once

#include <cstdint>

#include "platform/facilities.hpp"

namespace pegleap::sdl {

class SdlBanner : public Banner {
 public:
  void show(int banner, int x, int y) override;
  void hide(int banner) override;

  // Only banner 0 exists; it is drawn at the layout's banner origin.
  bool shown() const { return shown_; }
  // Grows when what is drawn changes, so the main loop knows to draw again.
  std::uint64_t version() const { return version_; }

 private:
  bool shown_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace pegleap::sdl
