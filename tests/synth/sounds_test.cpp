// What every one of the game's sounds must be: whole stereo frames, clean, never clipped, centred.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "made_sounds.hpp"
#include "sound_measures.hpp"
#include "synth/synth.hpp"
#include "wav_writer.hpp"

namespace pegleap::synth::testing {
namespace {

struct SoundCase {
  const char* name;
  Pcm (*make)();         // makes the sound afresh
  const Pcm& (*made)();  // the copy made once for all the tests
};

// Names the case in a failure message.
void PrintTo(const SoundCase& sound, std::ostream* out) {
  *out << sound.name;
}

class EverySound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(EverySound, IsWholeStereoFrames) {
  const Pcm& pcm = GetParam().made();
  ASSERT_FALSE(pcm.empty());
  EXPECT_EQ(pcm.size() % kChannels, 0u);
}

// A peak at or above -1 dBFS would clip once the mixer adds a second sound on top, or in the
// resampling of a device that does not run at 44.1 kHz; a sound far below -30 dBFS is lost.
TEST_P(EverySound, PeaksBelowFullScaleButIsHeard) {
  const Pcm& pcm = GetParam().made();
  const double peakDb = decibelsOfFullScale(peak(pcm));
  EXPECT_LE(peakDb, -1.0);
  EXPECT_GE(peakDb, -30.0);
}

// A sound that leans to one side of zero pushes the speaker off its rest each time it is played.
TEST_P(EverySound, HasNoDcOffset) {
  const Pcm& pcm = GetParam().made();
  for (int c = 0; c < kChannels; ++c) {
    EXPECT_LE(std::abs(mean(pcm, c)), 1e-3 * peak(pcm)) << "channel " << c;
  }
}

// The sounds are made at every start of the game; they must come out the same each time.
TEST_P(EverySound, IsTheSameOnEveryCall) {
  const Pcm again = GetParam().make();
  EXPECT_EQ(again, GetParam().made());
}

// Leaves the sound next to the test binary, for a person to listen to.
TEST_P(EverySound, IsWrittenAsAWavFileToListenTo) {
  const Pcm& pcm = GetParam().made();
  const std::string path = std::string(GetParam().name) + ".wav";
  ASSERT_TRUE(writeWav(path, pcm));
  EXPECT_EQ(std::filesystem::file_size(path), 44 + pcm.size() * sizeof(std::int16_t));
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound,
                         ::testing::Values(SoundCase{"Chpok", chpok, madeChpok},
                                           SoundCase{"button", button, madeButton},
                                           SoundCase{"Fon", fon, madeFon}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pegleap::synth::testing
