// The numbers the page's scripts and the module share, said once: the scripts read them from
// the module (pegleap_constants) rather than keep copies of the enumerations.
#pragma once

#include <string>

#include "platform/facilities.hpp"
#include "platform/picture.hpp"
#include "platform/runtime.hpp"

namespace pegleap::web {

// What a tick tells the page, as bits of its result.
inline constexpr int kTickWantsMore = 1;
inline constexpr int kTickEnded = 2;
inline constexpr int kTickPreview = 4;
inline constexpr int kTickWaking = 8;
inline constexpr int kTickNewScreen = 16;

// What audio.js is asked to do with a sound.
enum class SoundAction { Play = 0, Loop = 1, Stop = 2, Mute = 3 };

// What haptics.js is asked to let the player feel.
constexpr int feelNumber(Runtime::Feel feel) {
  return feel == Runtime::Feel::Jump ? 0 : 1;
}

inline constexpr int kBackdropCount = static_cast<int>(Backdrop::Board37) + 1;
// The felt every backdrop lies on, numbered after them where the page and the painting worker
// speak of backdrops: a worker paints it once, and each other backdrop as its band of ornaments.
inline constexpr int kPlainFelt = kBackdropCount;

// Every number above, the keyboard's commands, and the colours the page fills with itself (the
// banner's band above the picture, a dialog's dim beside it) as CSS colours, as a JSON object.
std::string pageConstantsJson();

}  // namespace pegleap::web
