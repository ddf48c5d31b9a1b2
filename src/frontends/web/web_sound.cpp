// The sound calls forwarded to audio.js, and the samples made on demand.
#include "frontends/web/web_sound.hpp"

#include <emscripten.h>

#include "synth/synth.hpp"

// clang-format off
EM_JS(void, pl_sound, (int action, int sound), { Pegleap.audio.command(action, sound); });
// clang-format on

namespace pegleap::web {

namespace {
// Each call crosses to the page's script as one of these numbers and an integer, so the values
// must match what the script's command expects. Samples take the other direction: they are
// synthesised into one slot per sound and handed out by reference.
enum Action { Play = 0, Loop = 1, Stop = 2, Mute = 3 };
}

void WebSound::play(SoundId sound) {
  pl_sound(Play, static_cast<int>(sound));
}

void WebSound::loop(SoundId sound) {
  pl_sound(Loop, static_cast<int>(sound));
}

void WebSound::stop(SoundId sound) {
  pl_sound(Stop, static_cast<int>(sound));
}

void WebSound::setMuted(bool muted) {
  // For Mute the second number is a flag, 1 or 0, and not a sound.
  pl_sound(Mute, muted ? 1 : 0);
}

const std::vector<std::int16_t>& WebSound::samples(SoundId sound) {
  // The sound's own value is the index, so it must stay below kSoundCount. An empty slot means not
  // made yet; once filled it is not changed again.
  std::vector<std::int16_t>& made = samples_[static_cast<std::size_t>(sound)];
  if (made.empty()) {
    switch (sound) {
      case SoundId::Fon: made = synth::fon(); break;
      case SoundId::Chpok: made = synth::chpok(); break;
      case SoundId::Button: made = synth::button(); break;
    }
  }
  return made;
}

}  // namespace pegleap::web
