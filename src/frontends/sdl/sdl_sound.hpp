// The game's sounds through SDL_mixer, opened only once the first frame is on the screen.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/facilities.hpp"

namespace pegleap::sdl {

struct MixerLibrary;

class SdlSound : public Sound {
 public:
  SdlSound() = default;
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Opens the audio device and makes the two short sounds at once; the music takes longer and is
  // made on a worker thread, which pushes `readyEvent()` when it is done. Without an audio device
  // the game plays on silently.
  void start();
  // The worker's event arrived: the music becomes playable, and starts if a loop was asked for.
  void musicReady();
  static Uint32 readyEvent();

  void play(SoundId sound) override;
  void loop(SoundId sound) override;
  void stop(SoundId sound) override;
  // The player's switch: every channel at no volume while muted; what plays goes on playing.
  void setMuted(bool muted) override;
  // While the window is hidden or minimised everything that plays is paused, the music too, and
  // it goes on from where it was when the window is back.
  void setHidden(bool hidden);
  bool muted() const { return muted_; }
  bool hidden() const { return hidden_; }

  // The mixer's chunk of a sound; null until the sound is made and the device is open.
  // cppcheck, which is not shown SDL_mixer's headers, takes Mix_Chunk for an integer here.
  // cppcheck-suppress CastIntegerToAddressAtReturn
  const Mix_Chunk* chunk(SoundId sound) const { return chunks_[index(sound)]; }

  // How long each sound took to make, in milliseconds (for the curious and the benchmark).
  double synthesisMs(SoundId sound) const { return synthesisMs_[index(sound)]; }

 private:
  static int index(SoundId sound) { return static_cast<int>(sound); }
  void makeChunk(SoundId sound);
  // Brings the mixer in line with the switch and the window: volume, paused or playing.
  void apply();
  bool muted_ = false;
  bool hidden_ = false;

  const MixerLibrary* mixer_ = nullptr;
  bool open_ = false;
  std::array<std::vector<std::int16_t>, kSoundCount> samples_;
  std::array<Mix_Chunk*, kSoundCount> chunks_{};
  // Loops asked for before their sound could play: started as soon as it can.
  std::array<int, kSoundCount> pendingLoops_{};
  std::array<double, kSoundCount> synthesisMs_{};
  std::thread musicMaker_;
  std::vector<std::int16_t> madeMusic_;
  std::atomic<bool> musicMade_{false};
};

}  // namespace pegleap::sdl
