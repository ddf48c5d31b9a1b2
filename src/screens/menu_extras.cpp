// Like every navigation button: the switch first, then the click.
#include "screens/menu_extras.hpp"

#include "screens/captions.hpp"

namespace pegleap {
namespace {
constexpr TextStyle kCaptionStyle{26, true};
}  // namespace

void ScreenLinkButton::onPress() {
  runtime().switchTo(link_.screen);
  runtime().facilities().sound.play(SoundId::Button);
}

void ScreenLinkButton::paint(Picture& picture) const {
  paintCaptioned(*this, picture, link_.caption, kCaptionStyle);
}

}  // namespace pegleap
