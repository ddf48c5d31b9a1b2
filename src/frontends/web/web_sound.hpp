// Sound on the web: the game's calls go to Web Audio (audio.js), which plays the samples the
// game's own synthesis makes here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/facilities.hpp"

namespace pegleap::web {

// A sound's interleaved stereo samples at 44100 frames a second, synthesised now.
std::vector<std::int16_t> synthesise(SoundId sound);

class WebSound : public Sound {
 public:
  void play(SoundId sound) override;
  void loop(SoundId sound) override;
  void stop(SoundId sound) override;
  // The sound switch: everything plays on through a gain at nothing.
  void setMuted(bool muted) override;

  // The sound's interleaved stereo samples, synthesised the first time they are asked for.
  const std::vector<std::int16_t>& samples(SoundId sound);

 private:
  std::array<std::vector<std::int16_t>, kSoundCount> samples_;
};

}  // namespace pegleap::web
