// The game's sounds, made by the game's own code at start-up: the peg pop, the button click, the
// music.
#pragma once

#include <cstdint>
#include <vector>

namespace pegleap::synth {

// Every sound is interleaved stereo, signed 16-bit, at the rate the audio device is opened with.
inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

// The music's metre. The loop is a whole number of bars, and a bar a whole number of frames, so
// the piece can be played over and over with the beat never drifting.
inline constexpr int kFonBeatsPerMinute = 84;
inline constexpr int kFonBeatsPerBar = 4;
inline constexpr int kFonBars = 8;
inline constexpr int kFonFramesPerBeat = kSampleRate * 60 / kFonBeatsPerMinute;
inline constexpr int kFonFramesPerBar = kFonFramesPerBeat * kFonBeatsPerBar;
static_assert(kSampleRate * 60 % kFonBeatsPerMinute == 0,
              "a beat must be a whole number of frames");

// A short wooden pop, for a peg pressed into or lifted out of its hole. It ends in exact silence.
std::vector<std::int16_t> chpok();

// A soft click for the menu buttons, quieter than the pop. It ends in exact silence.
std::vector<std::int16_t> button();

// The calm background music, kFonBars bars long. Its last frame runs straight on into its first,
// so it loops without a click or a gap. The same on every call.
std::vector<std::int16_t> fon();

}  // namespace pegleap::synth
