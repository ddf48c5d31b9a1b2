// Keeping textures by name and letting go of the least recently used beyond a budget in bytes.
#include "frontends/sdl/texture_cache.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace pegleap::sdl {

std::size_t textureBytes(SDL_Texture* texture) {
  if (texture == nullptr) return 0;
  Uint32 format = 0;
  int width = 0;
  int height = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
         SDL_BYTESPERPIXEL(format);
}

SDL_Texture* TextureCache::find(const std::string& key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  found->second.used = picture_;
  return found->second.texture.get();
}

SDL_Texture* TextureCache::put(const std::string& key, Texture texture) {
  Entry& entry = entries_[key];
  bytes_ -= entry.bytes;
  entry.bytes = textureBytes(texture.get());
  entry.texture = std::move(texture);
  entry.used = picture_;
  bytes_ += entry.bytes;
  return entry.texture.get();
}

void TextureCache::trim() {
  std::vector<std::pair<std::uint64_t, const std::string*>> idle;
  std::size_t idleBytes = 0;
  for (const auto& [key, entry] : entries_) {
    if (entry.used == picture_ || entry.bytes == 0) continue;
    idle.emplace_back(entry.used, &key);
    idleBytes += entry.bytes;
  }
  if (idleBytes <= budget_) return;
  // The least recently used go first; a texture larger than the whole budget goes whatever its
  // age, before any smaller one does.
  std::sort(idle.begin(), idle.end(), [&](const auto& a, const auto& b) {
    const bool aHuge = entries_.at(*a.second).bytes > budget_;
    const bool bHuge = entries_.at(*b.second).bytes > budget_;
    if (aHuge != bHuge) return aHuge;
    return a.first < b.first;
  });
  for (const auto& [used, key] : idle) {
    if (idleBytes <= budget_) break;
    auto found = entries_.find(*key);
    idleBytes -= found->second.bytes;
    bytes_ -= found->second.bytes;
    entries_.erase(found);
  }
}

void TextureCache::clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace pegleap::sdl
