// The advert banner on the web: a local placeholder that the picture already shows, so the
// page has nothing to load or hide.
#pragma once

#include "platform/facilities.hpp"

namespace pegleap::web {

class WebBanner : public Banner {
 public:
  void show(int, int, int) override {}
  void hide(int) override {}
};

}  // namespace pegleap::web
