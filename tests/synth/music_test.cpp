// The background music: exactly its bars long, seamless round its loop, soft, in tune, in time.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "made_sounds.hpp"
#include "sound_measures.hpp"
#include "synth/score.hpp"
#include "synth/synth.hpp"
#include "wav_writer.hpp"

namespace pegleap::synth::testing {
namespace {

TEST(Fon, LastsExactlyItsBars) {
  EXPECT_EQ(frameCount(madeFon()), static_cast<long>(kFonBars) * kFonFramesPerBar);
  EXPECT_EQ(frameCount(madeFon()),
            static_cast<long>(kFonBars) * kFonBeatsPerBar * kSampleRate * 60 / kFonBeatsPerMinute);
}

// Played round and round, the last frame runs into the first as one frame runs into the next
// anywhere else: no jump in value and no kink in slope larger than the music makes by itself.
TEST(Fon, RunsOnFromItsEndIntoItsStart) {
  const Join seam = measureSeam(madeFon(), kSampleRate / 1000);
  const Motion motion = measureMotion(madeFon());
  EXPECT_LE(seam.jump, seam.nearbyStep);
  EXPECT_LE(seam.jump, motion.typicalStep);
  EXPECT_LE(seam.bend, motion.typicalBend);
}

// The check above has teeth: it finds the join when the piece is cut short anywhere and looped
// from there, as a loop whose notes were not carried round from its end to its start would be.
TEST(Fon, SeamCheckFindsACutLoop) {
  const Pcm& pcm = madeFon();
  const long n = frameCount(pcm);
  const Motion motion = measureMotion(pcm);
  int found = 0;
  constexpr int kCuts = 10;
  for (int i = 0; i < kCuts; ++i) {
    const long cut = n / kCuts * i + n / (2 * kCuts);
    const Join join = measureJoin(pcm, cut - 1, 0, kSampleRate / 1000);
    if (join.jump > join.nearbyStep || join.bend > motion.typicalBend) ++found;
  }
  EXPECT_GE(found, kCuts - 1);
}

// Soft music still never drops out: every 50 ms, the stretches across the seam among them,
// holds a good part of the piece's loudness.
TEST(Fon, HasNoSilentGapAnywhereAroundTheLoop) {
  const Pcm& pcm = madeFon();
  const long window = kSampleRate / 20;
  const double floor = std::max(0.25 * rms(pcm), 32768.0 * std::pow(10.0, -40.0 / 20.0));
  EXPECT_GE(quietestWindowRms(pcm, window, kSampleRate / 100), floor);
  const long n = frameCount(pcm);
  EXPECT_GE(rms(pcm, n - window / 2, n + window / 2), floor);
}

// The music is a background: the pop and the click stand out of it.
TEST(Fon, IsQuieterThanTheEffects) {
  const Pcm& pop = madeChpok();
  EXPECT_LE(decibelsOfFullScale(rms(madeFon())), decibelsOfFullScale(peak(pop)) - 15.0);
  EXPECT_LT(peak(madeFon()), peak(pop));
}

// Nothing bright or hissing: the energy lies in the warm low and middle range.
TEST(Fon, HasNothingHarsh) {
  const std::vector<double> x = mono(madeFon());
  Spectrum spectrum(4096);
  for (long from = 0; from < static_cast<long>(x.size()); from += 4096) {
    spectrum.add(x, from, 4096, true);
  }
  EXPECT_LE(spectrum.share(8000.0, kSampleRate / 2.0), 1e-4);
  EXPECT_LE(spectrum.share(4000.0, kSampleRate / 2.0), 1e-3);
  EXPECT_GE(spectrum.share(60.0, 1200.0), 0.9);
}

// Every note heard is a note of C major, in tune: the pitches a semitone off the scale hold
// almost none of the energy at note pitches.
TEST(Fon, IsInCMajorAndInTune) {
  const std::vector<double> x = mono(madeFon());
  Spectrum spectrum(16384);
  for (long from = 0; from < static_cast<long>(x.size()); from += 8192) {
    spectrum.add(x, from, 16384, true);
  }
  constexpr std::array<bool, 12> kInScale{true,  false, true,  false, true,  true,
                                          false, true,  false, true,  false, true};
  double inScale = 0.0;
  double offScale = 0.0;
  for (int midi = 60; midi <= 90; ++midi) {
    (kInScale[midi % 12] ? inScale : offScale) += spectrum.nearPitch(hzOfMidi(midi));
  }
  EXPECT_LE(offScale / (inScale + offScale), 0.01);
}

// Each note of the tune is heard on its beat at its pitch: of all the pitches of the tune's
// range, its own rises most from just before its beat to just after.
TEST(Fon, PlaysEveryTuneNoteOnItsBeatAtItsPitch) {
  const std::vector<double> x = mono(madeFon());
  constexpr long kWindow = 4096;
  int tuneNotes = 0;
  for (const auto& note : detail::fonScore()) {
    // The echoes of the tune are far quieter than the tune itself.
    if (note.part != detail::Part::Melody || note.velocity < 0.5) continue;
    ++tuneNotes;
    const auto onset = std::lround(note.beat * kFonFramesPerBeat);
    Spectrum before(16384);
    Spectrum after(16384);
    before.add(x, onset - kWindow - 50, kWindow, true);
    after.add(x, onset + 200, kWindow, true);
    int risesMost = 0;
    double largestRise = -1e300;
    for (int midi = 64; midi <= 90; ++midi) {
      const double hz = hzOfMidi(midi);
      const double rise = std::sqrt(after.nearPitch(hz)) - std::sqrt(before.nearPitch(hz));
      if (rise > largestRise) {
        largestRise = rise;
        risesMost = midi;
      }
    }
    EXPECT_EQ(risesMost, note.midi) << "the tune note on beat " << note.beat;
  }
  EXPECT_GE(tuneNotes, 16);
}

// Twice round the loop, for a person to listen to the seam.
TEST(Fon, IsWrittenTwiceRoundAsAWavFileToListenTo) {
  Pcm twice = madeFon();
  twice.insert(twice.end(), madeFon().begin(), madeFon().end());
  EXPECT_TRUE(writeWav("Fon_twice.wav", twice));
}

}  // namespace
}  // namespace pegleap::synth::testing
