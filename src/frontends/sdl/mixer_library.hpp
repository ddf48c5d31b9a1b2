// SDL_mixer, opened when the sound starts rather than when the program is loaded.
#pragma once

#include <SDL_mixer.h>

namespace pegleap::sdl {

// SDL_mixer brings a dozen codec libraries with it, whose loading alone would put several
// milliseconds before the first frame; the game opens it after that frame instead. The header
// gives the functions' types; the functions themselves come from the library at run time.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_GetChunk) GetChunk = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;

  // The library, opened once; null (with SDL's error set) when it or a function is missing.
  static const MixerLibrary* open();
};

inline constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";

}  // namespace pegleap::sdl
