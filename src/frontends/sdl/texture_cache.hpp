// Textures by name, bounded in bytes: what the screen on show uses, and a little of the rest.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "frontends/sdl/image_texture.hpp"

namespace pegleap::sdl {

// Every texture the picture on show uses is kept, whatever it takes. Of the others (those of a
// screen left), the most recently used are kept while they fit in the budget, and the rest are
// let go: small images (pegs, holes, buttons, captions) cost little to keep and are used again
// and again, but a screen's backdrop is as large as the window and is let go once its screen
// is. A name may be kept with no texture at all, for an image that could not be made, so that it
// is not tried again every frame; it costs nothing.
class TextureCache {
 public:
  explicit TextureCache(std::size_t budget = 0) : budget_(budget) {}

  // The bytes that textures of no picture on show may take.
  void setBudget(std::size_t bytes) { budget_ = bytes; }
  std::size_t budget() const { return budget_; }

  // A new picture is about to be drawn: what is used from here on is what it shows.
  void beginPicture() { ++picture_; }

  // The texture under a name (null when the name is not kept, or kept with no texture); found
  // marks it as used by the picture being drawn.
  SDL_Texture* find(const std::string& key);
  bool contains(const std::string& key) const { return entries_.count(key) != 0; }
  // Keeps a texture (or none) under a name, as used by the picture being drawn; it replaces
  // what was kept under that name.
  SDL_Texture* put(const std::string& key, Texture texture);

  // Lets go of the textures that the picture being drawn has not used, beyond the budget, least
  // recently used first.
  void trim();
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::size_t bytes = 0;
    std::uint64_t used = 0;  // the picture that used it last
  };
  std::unordered_map<std::string, Entry> entries_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t picture_ = 1;
};

// The bytes a texture's pixels take.
std::size_t textureBytes(SDL_Texture* texture);

}  // namespace pegleap::sdl
