// The sound calls forwarded to audio.js, and the samples made on demand.
#include "frontends/web/web_sound.hpp"

#include <emscripten.h>

#include "frontends/web/page_constants.hpp"
#include "synth/synth.hpp"

// clang-format off
EM_JS(void, pl_sound, (int action, int sound), { Pegleap.audio.command(action, sound); });
// clang-format on

namespace pegleap::web {

namespace {
void ask(SoundAction action, int value) {
  pl_sound(static_cast<int>(action), value);
}
}  // namespace

void WebSound::play(SoundId sound) {
  ask(SoundAction::Play, static_cast<int>(sound));
}

void WebSound::loop(SoundId sound) {
  ask(SoundAction::Loop, static_cast<int>(sound));
}

void WebSound::stop(SoundId sound) {
  ask(SoundAction::Stop, static_cast<int>(sound));
}

void WebSound::setMuted(bool muted) {
  ask(SoundAction::Mute, muted ? 1 : 0);
}

std::vector<std::int16_t> synthesise(SoundId sound) {
  switch (sound) {
    case SoundId::Fon: return synth::fon();
    case SoundId::Chpok: return synth::chpok();
    case SoundId::Button: return synth::button();
  }
  return {};
}

const std::vector<std::int16_t>& WebSound::samples(SoundId sound) {
  std::vector<std::int16_t>& made = samples_[static_cast<std::size_t>(sound)];
  if (made.empty()) made = synthesise(sound);
  return made;
}

}  // namespace pegleap::web
