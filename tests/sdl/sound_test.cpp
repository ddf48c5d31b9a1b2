// The mixer behind the Sound facility, on SDL's dummy audio driver (and on none at all).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/sdl/sdl_sound.hpp"

namespace pegleap::sdl {
namespace {

// Instances of a sound that the mixer is playing now.
int playing(SoundId sound, const SdlSound& mixer) {
  int count = 0;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == mixer.chunk(sound)) ++count;
  }
  return count;
}

// Waits for the music to be made, as the main loop does, taking other events as they come.
bool waitForMusic(SdlSound& sound) {
  for (int tries = 0; tries < 200; ++tries) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 50) != 0 && event.type == SdlSound::readyEvent()) {
      sound.musicReady();
      return true;
    }
  }
  return false;
}

TEST(SdlSound, AMusicLoopAskedForEarlyStartsWhenTheMusicIsReady) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlSound sound;
  // Before the device is open, as on the main menu's first set-up: remembered, not lost.
  sound.stop(SoundId::Fon);
  sound.loop(SoundId::Fon);
  sound.play(SoundId::Chpok);  // a one-shot too early is dropped
  sound.start();
  EXPECT_EQ(playing(SoundId::Fon, sound), 0);
  EXPECT_EQ(playing(SoundId::Chpok, sound), 0);
  ASSERT_NE(sound.chunk(SoundId::Chpok), nullptr);
  ASSERT_NE(sound.chunk(SoundId::Button), nullptr);
  ASSERT_TRUE(waitForMusic(sound)) << "the music was never made";
  ASSERT_NE(sound.chunk(SoundId::Fon), nullptr);
  EXPECT_EQ(playing(SoundId::Fon, sound), 1);
  EXPECT_GT(sound.synthesisMs(SoundId::Fon), 0.0);
  for (SoundId id : {SoundId::Fon, SoundId::Chpok, SoundId::Button}) {
    ::testing::Test::RecordProperty(std::string(soundName(id)) + "_synthesis_ms",
                                    std::to_string(sound.synthesisMs(id)));
    std::printf("%s synthesised in %.2f ms\n", soundName(id), sound.synthesisMs(id));
  }

  // One-shots each take a free channel; stopping a sound stops every instance of it, only it.
  sound.play(SoundId::Chpok);
  sound.play(SoundId::Chpok);
  sound.play(SoundId::Button);
  EXPECT_EQ(playing(SoundId::Chpok, sound), 2);
  EXPECT_EQ(playing(SoundId::Button, sound), 1);
  sound.stop(SoundId::Chpok);
  EXPECT_EQ(playing(SoundId::Chpok, sound), 0);
  EXPECT_EQ(playing(SoundId::Button, sound), 1);
  EXPECT_EQ(playing(SoundId::Fon, sound), 1);
  sound.stop(SoundId::Fon);
  EXPECT_EQ(playing(SoundId::Fon, sound), 0);
  sound.loop(SoundId::Fon);
  EXPECT_EQ(playing(SoundId::Fon, sound), 1);
}

// The music pauses while the window is hidden and goes on when it is back; the sound switch
// silences every channel, the ones that start later included, and gives their volume back.
TEST(SdlSound, AHiddenWindowPausesTheMusicAndTheSwitchMutesEverything) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlSound sound;
  sound.setMuted(true);  // as the settings file may say before the device is open
  sound.loop(SoundId::Fon);
  sound.start();
  ASSERT_TRUE(waitForMusic(sound)) << "the music was never made";
  ASSERT_EQ(playing(SoundId::Fon, sound), 1);
  sound.play(SoundId::Chpok);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    EXPECT_EQ(Mix_Volume(channel, -1), 0) << "channel " << channel << " is heard while muted";
  }
  sound.setMuted(false);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "channel " << channel;
  }
  sound.setHidden(true);
  EXPECT_GE(Mix_Paused(-1), 1) << "the music plays on behind a hidden window";
  EXPECT_EQ(playing(SoundId::Fon, sound), 1) << "paused, not stopped";
  sound.setHidden(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(playing(SoundId::Fon, sound), 1);
}

TEST(SdlSound, WithoutAnAudioDeviceTheGamePlaysOnSilently) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  SdlSound sound;
  sound.loop(SoundId::Fon);
  testing::internal::CaptureStderr();
  sound.start();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("pegleap: no sound"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, and only one";
  sound.play(SoundId::Chpok);
  sound.play(SoundId::Button);
  sound.stop(SoundId::Fon);
  sound.loop(SoundId::Fon);
  EXPECT_EQ(sound.chunk(SoundId::Chpok), nullptr);
  EXPECT_EQ(sound.chunk(SoundId::Fon), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace pegleap::sdl
