// Sounds are raw chunks over buffers this class keeps; the mixer plays them on its own thread.
#include "frontends/sdl/sdl_sound.hpp"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "frontends/sdl/mixer_library.hpp"
#include "synth/synth.hpp"

namespace pegleap::sdl {

namespace {

constexpr int kMixerChannels = 16;
// About 46 ms: short enough for a pop to sound with its press, long enough to wake seldom.
constexpr int kDeviceBufferFrames = 2048;

template <class Make>
std::vector<std::int16_t> timed(Make make, double& milliseconds) {
  const auto begin = std::chrono::steady_clock::now();
  std::vector<std::int16_t> samples = make();
  milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  return samples;
}

}  // namespace

Uint32 SdlSound::readyEvent() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

SdlSound::~SdlSound() {
  if (musicMaker_.joinable()) musicMaker_.join();
  if (!open_) return;
  mixer_->HaltChannel(-1);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) mixer_->FreeChunk(chunk);
    chunk = nullptr;
  }
  mixer_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::start() {
  if (open_ || musicMaker_.joinable()) return;
  mixer_ = MixerLibrary::open();
  if (mixer_ == nullptr) {
    std::fprintf(stderr, "pegleap: no sound, %s cannot be loaded (%s)\n", kMixerLibraryFile,
                 SDL_GetError());
    return;
  }
  // The sounds are made for one format; SDL converts if the device wants another (changes 0).
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      mixer_->OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, synth::kChannels,
                              kDeviceBufferFrames, nullptr, 0) != 0) {
    std::fprintf(stderr, "pegleap: no sound, the audio device cannot be opened (%s)\n",
                 SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mixer_->AllocateChannels(kMixerChannels);
  samples_[index(SoundId::Chpok)] = timed(synth::chpok, synthesisMs_[index(SoundId::Chpok)]);
  samples_[index(SoundId::Button)] = timed(synth::button, synthesisMs_[index(SoundId::Button)]);
  makeChunk(SoundId::Chpok);
  makeChunk(SoundId::Button);
  apply();
  const Uint32 event = readyEvent();
  auto makeMusic = [this, event] {
    madeMusic_ = timed(synth::fon, synthesisMs_[index(SoundId::Fon)]);
    musicMade_ = true;
    SDL_Event ready{};
    ready.type = event;
    SDL_PushEvent(&ready);
  };
  try {
    musicMaker_ = std::thread(makeMusic);
  } catch (const std::system_error&) {
    makeMusic();  // no thread to be had (under a tight memory limit, say): made here, now
  }
}

void SdlSound::musicReady() {
  if (!musicMade_ || chunks_[index(SoundId::Fon)] != nullptr) return;
  if (musicMaker_.joinable()) musicMaker_.join();
  samples_[index(SoundId::Fon)] = std::move(madeMusic_);
  makeChunk(SoundId::Fon);
}

void SdlSound::makeChunk(SoundId sound) {
  std::vector<std::int16_t>& samples = samples_[index(sound)];
  if (samples.empty()) return;
  Mix_Chunk* chunk =
      mixer_->QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                            static_cast<Uint32>(samples.size() * sizeof(samples[0])));
  chunks_[index(sound)] = chunk;
  if (chunk == nullptr) return;
  for (; pendingLoops_[index(sound)] > 0; --pendingLoops_[index(sound)]) {
    mixer_->PlayChannel(-1, chunk, -1);
  }
  // Music that comes ready while the window is hidden waits, paused, like the rest.
  apply();
}

void SdlSound::setMuted(bool muted) {
  muted_ = muted;
  apply();
}

void SdlSound::setHidden(bool hidden) {
  hidden_ = hidden;
  apply();
}

void SdlSound::apply() {
  if (!open_) return;
  // A channel's volume stays with the channel, so every sound started later keeps to it.
  mixer_->Volume(-1, muted_ ? 0 : MIX_MAX_VOLUME);
  if (hidden_) {
    mixer_->Pause(-1);
  } else {
    mixer_->Resume(-1);
  }
}

void SdlSound::play(SoundId sound) {
  // A one-shot asked for before its sound exists is dropped: played late it would be wrong.
  if (Mix_Chunk* chunk = chunks_[index(sound)]) mixer_->PlayChannel(-1, chunk, 0);
}

void SdlSound::loop(SoundId sound) {
  if (Mix_Chunk* chunk = chunks_[index(sound)]) {
    mixer_->PlayChannel(-1, chunk, -1);
  } else {
    ++pendingLoops_[index(sound)];
  }
}

void SdlSound::stop(SoundId sound) {
  pendingLoops_[index(sound)] = 0;
  Mix_Chunk* chunk = chunks_[index(sound)];
  if (chunk == nullptr) return;
  for (int channel = 0; channel < kMixerChannels; ++channel) {
    if (mixer_->Playing(channel) != 0 && mixer_->GetChunk(channel) == chunk)
      mixer_->HaltChannel(channel);
  }
}

}  // namespace pegleap::sdl
