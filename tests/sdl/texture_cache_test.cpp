// The texture cache keeps what is on show and a budget in bytes of the rest, least recent last.
#include "frontends/sdl/texture_cache.hpp"

#include <gtest/gtest.h>

#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A texture of side x side pixels, 4 bytes each.
  Texture square(int side) {
    return Texture(
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, side, side));
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

constexpr std::size_t kSmall = 16 * 16 * 4;

TEST_F(TextureCacheTest, KeepsEverythingOnShowWhateverTheBudget) {
  TextureCache cache(0);
  cache.beginPicture();
  cache.put("a", square(16));
  cache.put("b", square(64));
  cache.trim();
  EXPECT_TRUE(cache.contains("a") && cache.contains("b"));
  EXPECT_EQ(cache.bytes(), kSmall + 64 * 64 * 4);
  // Found again by the next picture, they are on show again and stay.
  cache.beginPicture();
  EXPECT_NE(cache.find("a"), nullptr);
  EXPECT_NE(cache.find("b"), nullptr);
  cache.trim();
  EXPECT_EQ(cache.count(), 2u);
}

// Textures of screens left are let go beyond the budget: one larger than the whole budget (a
// backdrop) first, then the least recently used; what fits stays, for a quick way back.
TEST_F(TextureCacheTest, LetsGoOfWhatIsNotOnShowBeyondTheBudgetOldestFirst) {
  TextureCache cache(2 * kSmall);
  for (const char* key : {"a", "b", "c"}) {
    cache.beginPicture();
    cache.put(key, square(16));
  }
  cache.beginPicture();
  cache.put("backdrop", square(64));
  cache.beginPicture();
  cache.find("c");
  cache.trim();
  EXPECT_FALSE(cache.contains("backdrop")) << "larger than the budget, it goes first";
  EXPECT_TRUE(cache.contains("a") && cache.contains("b") && cache.contains("c"));
  EXPECT_EQ(cache.bytes(), 3 * kSmall);

  cache.beginPicture();  // nothing on show: three small ones, room for two
  cache.trim();
  EXPECT_FALSE(cache.contains("a")) << "the least recently used goes";
  EXPECT_TRUE(cache.contains("b") && cache.contains("c"));
  EXPECT_EQ(cache.bytes(), 2 * kSmall);
}

TEST_F(TextureCacheTest, CountsBytesAcrossReplacementsAndFailures) {
  TextureCache cache(0);
  cache.beginPicture();
  cache.put("a", square(16));
  cache.put("a", square(32));
  EXPECT_EQ(cache.bytes(), std::size_t{32} * 32 * 4);
  // An image that could not be made is remembered, at no cost, and never trimmed away.
  EXPECT_EQ(cache.put("failed", nullptr), nullptr);
  EXPECT_TRUE(cache.contains("failed"));
  cache.beginPicture();
  cache.trim();
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("failed"));
  EXPECT_EQ(cache.bytes(), 0u);
  cache.clear();
  EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
}  // namespace pegleap::sdl
