// Finding SDL_mixer's functions by name; the library stays loaded until the process ends.
#include "frontends/sdl/mixer_library.hpp"

#include <SDL.h>

namespace pegleap::sdl {

namespace {

// Fills one table of SDL_mixer function pointers that the whole process shares. The first call of
// open runs load, which opens the library and looks up each function through find; later calls get
// the same pointer, or the same null, without another try.
template <class Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

MixerLibrary* load() {
  void* library = SDL_LoadObject(kMixerLibraryFile);
  if (library == nullptr) return nullptr;
  static MixerLibrary mixer;
  // The chain stops at the first name not found, so no later lookup replaces the error SDL set for
  // it.
  const bool complete = find(library, "Mix_OpenAudioDevice", mixer.OpenAudioDevice) &&
                        find(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                        find(library, "Mix_QuickLoad_RAW", mixer.QuickLoad_RAW) &&
                        find(library, "Mix_PlayChannel", mixer.PlayChannel) &&
                        find(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                        find(library, "Mix_Playing", mixer.Playing) &&
                        find(library, "Mix_GetChunk", mixer.GetChunk) &&
                        find(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                        find(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                        find(library, "Mix_Volume", mixer.Volume) &&
                        find(library, "Mix_Pause", mixer.Pause) &&
                        find(library, "Mix_Resume", mixer.Resume);
  if (!complete) {
    // Fields found before the miss still point into the library being unloaded; returning null
    // keeps callers from the half-filled table.
    SDL_UnloadObject(library);
    return nullptr;
  }
  return &mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::open() {
  static const MixerLibrary* const mixer = load();
  return mixer;
}

}  // namespace pegleap::sdl
