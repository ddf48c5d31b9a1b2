// The two short effects: a percussive wooden pop and a softer, shorter click, both ending silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "made_sounds.hpp"
#include "sound_measures.hpp"
#include "synth/synth.hpp"

namespace pegleap::synth::testing {
namespace {

struct EffectCase {
  const char* name;
  const Pcm& (*made)();
  double shortestMs;
  double longestMs;
  double latestPeakMs;  // a tap is heard at once: its peak comes within these first moments
};

// Names the case in a failure message.
void PrintTo(const EffectCase& effect, std::ostream* out) {
  *out << effect.name;
}

class Effect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effect, LastsAsLongAsATap) {
  const double ms = milliseconds(frameCount(GetParam().made()));
  EXPECT_GE(ms, GetParam().shortestMs);
  EXPECT_LE(ms, GetParam().longestMs);
}

TEST_P(Effect, StrikesAtOnceFromSilence) {
  const Pcm& pcm = GetParam().made();
  EXPECT_EQ(sampleAt(pcm, 0, 0), 0);
  EXPECT_EQ(sampleAt(pcm, 0, 1), 0);
  EXPECT_LE(milliseconds(peakFrame(pcm)), GetParam().latestPeakMs);
}

// The mixer cuts the sound off after its last frame: anything but zero there is a click, and a
// sound that is still loud just before it has been chopped rather than faded.
TEST_P(Effect, FadesOutToExactSilence) {
  const Pcm& pcm = GetParam().made();
  const long n = frameCount(pcm);
  EXPECT_EQ(sampleAt(pcm, n - 1, 0), 0);
  EXPECT_EQ(sampleAt(pcm, n - 1, 1), 0);
  const long lastFiveMs = kSampleRate / 200;
  for (long f = n - lastFiveMs; f < n; ++f) {
    for (int c = 0; c < kChannels; ++c) {
      ASSERT_LE(std::abs(sampleAt(pcm, f, c)), peak(pcm) / 100) << "frame " << f;
    }
  }
}

// A percussive sound dies away: its last quarter holds a tiny part of its energy.
TEST_P(Effect, DecaysRatherThanHolds) {
  const Pcm& pcm = GetParam().made();
  const long n = frameCount(pcm);
  EXPECT_LE(rms(pcm, 3 * n / 4, n), 0.05 * rms(pcm, 0, n / 4));
}

INSTANTIATE_TEST_SUITE_P(Effects, Effect,
                         ::testing::Values(EffectCase{"Chpok", madeChpok, 60.0, 150.0, 3.0},
                                           EffectCase{"button", madeButton, 15.0, 60.0, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button, IsQuieterAndShorterThanChpok) {
  const Pcm& pop = madeChpok();
  const Pcm& click = madeButton();
  EXPECT_LT(frameCount(click), frameCount(pop));
  EXPECT_LT(peak(click), peak(pop));
  EXPECT_LT(rms(click), rms(pop));
}

// Wood on wood: the energy lies in the body's few hundred hertz to a couple of kilohertz, spread
// over several resonances and the falling pitch of the strike rather than one beep, with little
// hiss above.
TEST(Chpok, SoundsLikeWoodNotABeepOrAHiss) {
  const Spectrum spectrum = spectrumOfWhole(madeChpok());
  EXPECT_GE(spectrum.share(300.0, 2500.0), 0.75);
  EXPECT_LE(spectrum.share(5000.0, kSampleRate / 2.0), 0.02);
  EXPECT_LE(spectrum.largestBandShare(100.0), 0.6);
}

// The click is soft: rounded and low, with no sharp tick of high frequencies.
TEST(Button, IsASoftClickWithoutAHighTick) {
  const Spectrum spectrum = spectrumOfWhole(madeButton());
  EXPECT_GE(spectrum.share(300.0, 2000.0), 0.75);
  EXPECT_LE(spectrum.share(5000.0, kSampleRate / 2.0), 0.02);
}

}  // namespace
}  // namespace pegleap::synth::testing
