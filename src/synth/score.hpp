// The notes of the background music: its chords, bass line, arpeggio and tune, bar by bar.
#pragma once

#include <vector>

namespace pegleap::synth::detail {

// The four voices of the piece; each is played by its own instrument (see music.cpp).
enum class Part { Pad, Bass, Arpeggio, Melody };

struct ScoreNote {
  Part part;
  // Where the note starts, in beats from the start of the loop. It may lie before zero or past
  // the end: the loop is a circle, and a note is heard where it falls on it.
  double beat;
  int midi;  // the pitch as a MIDI note number, 60 being middle C
  // How long a held voice (the pad) sustains before it fades; struck voices ring out instead.
  double beats;
  double velocity;  // 0 to 1
  double pan;       // -1 left to 1 right
};

// Every note of the loop. Always the same list: its small human unevenness comes from seeded noise.
std::vector<ScoreNote> fonScore();

}  // namespace pegleap::synth::detail
