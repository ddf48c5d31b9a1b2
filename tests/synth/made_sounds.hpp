// The game's sounds, each made once and shared by all the tests in the binary.
#pragma once

#include "sound_measures.hpp"
#include "synth/synth.hpp"

namespace pegleap::synth::testing {

inline const Pcm& madeChpok() {
  static const Pcm pcm = chpok();
  return pcm;
}

inline const Pcm& madeButton() {
  static const Pcm pcm = button();
  return pcm;
}

// The music takes tens of milliseconds to make, and seconds in a sanitised debug build.
inline const Pcm& madeFon() {
  static const Pcm pcm = fon();
  return pcm;
}

}  // namespace pegleap::synth::testing
