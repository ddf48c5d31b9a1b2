// Like every navigation button: the switch first, then the click.
#include "screens/menu_extras.hpp"

#include "screens/captions.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {
namespace {
constexpr TextStyle kCaptionStyle{26, true};
}  // namespace

void DailyButton::onPress() {
  runtime().switchTo(kDailyPuzzle);
  runtime().facilities().sound.play(SoundId::Button);
}

void DailyButton::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "Daily puzzle", kCaptionStyle);
}

void RecordButton::onPress() {
  runtime().switchTo(kRecordRoom);
  runtime().facilities().sound.play(SoundId::Button);
}

void RecordButton::paint(Picture& picture) const {
  paintCaptioned(*this, picture, "My record", kCaptionStyle);
}

}  // namespace pegleap
