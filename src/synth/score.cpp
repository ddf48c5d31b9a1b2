// The background music's score: a slow eight-bar round of C, Am, F and G with a pentatonic tune.
#include "synth/score.hpp"

#include <array>

#include "synth/dsp.hpp"
#include "synth/synth.hpp"

namespace pegleap::synth::detail {
namespace {

// One bar's harmony: the bass's root and fifth, the pad's four held notes (the root left to the
// bass, so the chords stay open and soft) and the four notes the arpeggio walks through.
struct Chord {
  int root;
  int fifth;
  std::array<int, 4> pad;
  std::array<int, 4> arpeggio;
};

// Cmaj9, Am7, Fmaj7, G6, Cmaj9, Em7, Fmaj7, Gsus4. The last bar leans on C, so the loop's return
// to its first bar sounds like coming home rather than starting over.
constexpr std::array<Chord, kFonBars> kChords{{
    {36, 43, {52, 55, 59, 62}, {60, 64, 67, 71}},
    {45, 40, {52, 55, 57, 60}, {57, 60, 64, 67}},
    {41, 48, {53, 57, 60, 64}, {53, 57, 60, 64}},
    {43, 38, {50, 55, 59, 64}, {55, 59, 62, 67}},
    {36, 43, {52, 55, 59, 62}, {60, 64, 67, 71}},
    {40, 47, {50, 55, 59, 64}, {52, 55, 59, 64}},
    {41, 48, {53, 57, 60, 64}, {53, 57, 60, 64}},
    {43, 38, {50, 55, 60, 62}, {55, 60, 62, 67}},
}};

// The order in which the arpeggio visits its chord's four notes, one per eighth.
constexpr std::array<int, 8> kArpeggioSteps{0, 2, 1, 3, 2, 1, 3, 2};

struct TuneNote {
  int bar;
  double beat;
  int midi;
};

// A tune of few, long notes, almost all from the C major pentatonic scale, which sits well over
// every chord of the round, so its echoes can run over a change of chord without a clash.
constexpr std::array<TuneNote, 29> kTune{{
    {0, 0.0, 76}, {0, 1.5, 74}, {0, 2.0, 72}, {1, 0.5, 76}, {1, 1.0, 79}, {1, 3.0, 76},
    {2, 0.0, 81}, {2, 1.5, 79}, {2, 2.0, 76}, {2, 3.0, 74}, {3, 0.0, 74}, {3, 2.5, 67},
    {3, 3.0, 69}, {4, 0.0, 76}, {4, 1.0, 79}, {4, 1.5, 81}, {4, 2.0, 84}, {5, 0.0, 79},
    {5, 1.0, 76}, {5, 2.5, 74}, {5, 3.0, 76}, {6, 0.0, 81}, {6, 1.0, 79}, {6, 2.0, 76},
    {6, 2.5, 74}, {6, 3.0, 72}, {7, 0.0, 74}, {7, 2.0, 67}, {7, 3.0, 72},
}};

// The tune is answered by two quieter echoes a dotted eighth apart, on alternate sides.
struct Echo {
  double delayBeats;
  double level;
  double pan;
};
constexpr std::array<Echo, 2> kEchoes{{{0.75, 0.32, -0.55}, {1.5, 0.14, 0.55}}};

}  // namespace

std::vector<ScoreNote> fonScore() {
  std::vector<ScoreNote> notes;
  // A player never strikes two notes exactly alike; a little seeded unevenness in loudness keeps
  // the arpeggio from sounding like a machine, and the same seed keeps the music the same.
  Noise unevenness(0x2f6a0b3u);
  auto humanise = [&unevenness](double velocity) {
    return velocity * (1.0 + 0.07 * unevenness.next());
  };

  constexpr std::array<double, 4> kPadPans{-0.55, -0.2, 0.2, 0.55};
  for (int bar = 0; bar < kFonBars; ++bar) {
    const Chord& chord = kChords[bar];
    const double barBeat = bar * kFonBeatsPerBar;
    // Each chord swells in a little before its bar, so it is full when the bar begins.
    for (int i = 0; i < 4; ++i) {
      notes.push_back({Part::Pad, barBeat - 0.25, chord.pad[i], kFonBeatsPerBar, 1.0, kPadPans[i]});
    }
    notes.push_back({Part::Bass, barBeat, chord.root, 0.0, humanise(1.0), 0.0});
    notes.push_back({Part::Bass, barBeat + 2.0, chord.fifth, 0.0, humanise(0.6), 0.0});
    for (int step = 0; step < 8; ++step) {
      const double accent = step == 0 ? 1.0 : (step % 2 == 0 ? 0.8 : 0.62);
      const double pan = step % 2 == 0 ? -0.2 : 0.2;
      notes.push_back({Part::Arpeggio, barBeat + 0.5 * step, chord.arpeggio[kArpeggioSteps[step]],
                       0.0, humanise(accent), pan});
    }
  }
  for (const TuneNote& tune : kTune) {
    const double beat = tune.bar * kFonBeatsPerBar + tune.beat;
    const double velocity = humanise(tune.beat == 0.0 ? 1.0 : 0.85);
    notes.push_back({Part::Melody, beat, tune.midi, 0.0, velocity, 0.2});
    for (const Echo& echo : kEchoes) {
      notes.push_back(
          {Part::Melody, beat + echo.delayBeats, tune.midi, 0.0, velocity * echo.level, echo.pan});
    }
  }
  return notes;
}

}  // namespace pegleap::synth::detail
