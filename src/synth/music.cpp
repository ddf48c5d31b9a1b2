// The background music: the score's notes played by four soft instruments into a seamless loop.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "synth/dsp.hpp"
#include "synth/score.hpp"
#include "synth/synth.hpp"
#include "synth/tone.hpp"

namespace pegleap::synth {
namespace {

using detail::kLanes;
using detail::Part;
using detail::ScoreNote;
using detail::Tone;

constexpr long kLoopFrames = static_cast<long>(kFonFramesPerBar) * kFonBars;
static_assert(kLoopFrames % kLanes == 0);

// One sine of an instrument: its pitch as a multiple of the note's, its level, and the time in
// which it decays to 1/e (zero for a partial held at its level, as in the pad).
struct Partial {
  double ratio;
  double level;
  double decaySeconds;
};

// An instrument: a few sines, each under an envelope that rises over attackSeconds and falls
// over releaseSeconds at the end. A held instrument sustains for the note's length before the
// fall; a struck one rings until its partials have decayed out of hearing.
struct Instrument {
  std::array<Partial, 4> partials;
  int count;
  double attackSeconds;
  double releaseSeconds;
  double gain;
  bool held;
};

// A warm pad: two slightly detuned sines beat slowly against each other, with a soft octave.
constexpr Instrument kPad{
    {{{0.9982, 0.5, 0.0}, {1.0018, 0.5, 0.0}, {2.0, 0.1, 0.0}}}, 3, 0.8, 1.3, 0.055, true};
// A round, low bass whose upper partials fade first, as a plucked string's do.
constexpr Instrument kBass{
    {{{1.0, 1.0, 0.9}, {2.0, 0.35, 0.45}, {3.0, 0.1, 0.25}}}, 3, 0.012, 0.05, 0.20, false};
// A soft mallet for the arpeggio: mostly fundamental, a short shine of harmonics at the stroke.
constexpr Instrument kArpeggio{
    {{{1.0, 1.0, 0.42}, {2.0, 0.2, 0.18}, {3.0, 0.06, 0.09}}}, 3, 0.005, 0.03, 0.085, false};
// The tune's mallet, like a vibraphone played gently: a longer ring and a bright fourth partial
// that marks each stroke and is gone at once.
constexpr Instrument kMelody{
    {{{1.0, 1.0, 0.85}, {2.0, 0.22, 0.32}, {3.0, 0.06, 0.14}, {4.0, 0.06, 0.05}}},
    4,
    0.004,
    0.03,
    0.17,
    false};

const Instrument& instrumentFor(Part part) {
  switch (part) {
    case Part::Pad: return kPad;
    case Part::Bass: return kBass;
    case Part::Arpeggio: return kArpeggio;
    case Part::Melody: return kMelody;
  }
  return kPad;
}

// The whole piece sits under the effects: its loudness, measured over the loop, is some 19 dB
// below the pop's peak, so a pop or a click always stands out of the music it is played over.
constexpr double kMusicLevel = 0.68;

// A struck partial stops once it has decayed to this level (-60 dB of full scale, far under the
// rest of the music); its closing fade makes the stop silent.
constexpr double kInaudible = 1e-3;

long roundUpToLanes(long frames) {
  return (frames + kLanes - 1) / kLanes * kLanes;
}

double hzOf(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The places in the stereo field that the music's notes stand at, from left to right.
const std::vector<double> kBusPans{-0.55, -0.2, 0.0, 0.2, 0.55};

int busNearest(double pan) {
  int nearest = 0;
  for (int b = 1; b < static_cast<int>(kBusPans.size()); ++b) {
    if (std::abs(kBusPans[b] - pan) < std::abs(kBusPans[nearest] - pan)) nearest = b;
  }
  return nearest;
}

// Each partial of a note becomes a tone of its own, so a bright partial that dies in a tenth of
// a second costs a tenth of a second of work, however long the note rings.
void addTones(const ScoreNote& note, std::vector<Tone>& tones) {
  const Instrument& instrument = instrumentFor(note.part);
  const double hz = hzOf(note.midi);
  const double loudness = note.velocity * instrument.gain * kMusicLevel;
  const long attack = roundUpToLanes(detail::frames(instrument.attackSeconds));
  const long release = roundUpToLanes(detail::frames(instrument.releaseSeconds));
  const long startFrame = std::lround(note.beat * kFonFramesPerBeat / kLanes) * kLanes;
  const long start = ((startFrame % kLoopFrames) + kLoopFrames) % kLoopFrames;
  for (int i = 0; i < instrument.count; ++i) {
    const Partial& p = instrument.partials[i];
    const double level = p.level * loudness;
    long length;
    if (instrument.held) {
      length = std::lround(note.beats * kFonFramesPerBeat) + release;
    } else {
      if (level <= kInaudible) continue;
      length = detail::frames(p.decaySeconds * std::log(level / kInaudible));
    }
    length = std::min(roundUpToLanes(std::max(length, attack + release)), kLoopFrames);
    const double decay = p.decaySeconds > 0.0 ? detail::decayFactor(p.decaySeconds) : 1.0;
    tones.push_back({start, length, attack, release, level, decay,
                     detail::kTwoPi * hz * p.ratio / kSampleRate, busNearest(note.pan)});
  }
}

// The mix is meant to peak near half of full scale. Should some chord ever pile up higher, a
// gentle knee rounds it off well before the 16-bit limit instead of letting it clip.
double safeLevel(double x) {
  constexpr double kKnee = 0.8;
  constexpr double kRoom = 0.15;
  const double size = std::abs(x);
  if (size <= kKnee) return x;
  return std::copysign(kKnee + kRoom * std::tanh((size - kKnee) / kRoom), x);
}

}  // namespace

std::vector<std::int16_t> fon() {
  std::vector<Tone> tones;
  for (const ScoreNote& note : detail::fonScore()) addTones(note, tones);

  // The loop is mixed a block at a time, so the mix stays in the cache and the only large
  // buffer is the finished sound itself.
  constexpr long kBlock = 4096;
  std::vector<std::int16_t> out(static_cast<std::size_t>(kLoopFrames) * kChannels);
  detail::MixBlock block(kBlock, kBusPans);
  for (long begin = 0; begin < kLoopFrames; begin += kBlock) {
    const long finish = std::min(kLoopFrames, begin + kBlock);
    block.clear();
    for (const Tone& tone : tones) {
      // A tone is heard where it starts and, if it rings past the loop's end, again from the
      // loop's start: that wrapped tail is what the end of the loop flows into.
      for (const long shift : {0L, kLoopFrames}) {
        const long start = tone.start - shift;
        const long from = std::max(begin, start);
        const long to = std::min(finish, start + tone.length);
        if (from < to) block.add(tone, from - start, to - start, from - begin);
      }
    }
    block.mixDown();
    for (long f = 0; f < finish - begin; ++f) {
      out[(begin + f) * kChannels] = detail::toPcm(safeLevel(block.left(f)));
      out[(begin + f) * kChannels + 1] = detail::toPcm(safeLevel(block.right(f)));
    }
  }
  return out;
}

}  // namespace pegleap::synth
