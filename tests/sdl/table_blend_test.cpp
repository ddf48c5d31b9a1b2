// A translucent fill and tinted text from the tables write the very bytes SDL's software renderer
// writes.
#include "frontends/sdl/table_blend.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "art/palette.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

struct BlendCase {
  const char* name;
  Uint32 format;
  art::Rgba8 colour;
};

class TableBlendTest : public ::testing::TestWithParam<BlendCase> {};

// Random pixels blended by SDL and by the table, over every byte of every pixel.
TEST_P(TableBlendTest, WritesWhatSdlWrites) {
  const BlendCase& c = GetParam();
  const std::optional<TableBlend> table = TableBlend::measure(c.format, c.colour);
  ASSERT_TRUE(table.has_value()) << SDL_GetError();
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, c.format);
  SDL_Surface* byTable = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, c.format);
  ASSERT_NE(bySdl, nullptr);
  ASSERT_NE(byTable, nullptr);
  std::mt19937 random(7);
  for (int y = 0; y < bySdl->h; ++y) {
    for (int x = 0; x < bySdl->w; ++x) {
      const Uint32 pixel = static_cast<Uint32>(random());
      static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = pixel;
      static_cast<Uint32*>(byTable->pixels)[y * byTable->pitch / 4 + x] = pixel;
    }
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderFlush(renderer);
  table->apply(byTable, 0, byTable->h);
  int differing = 0;
  for (int y = 0; y < bySdl->h; ++y) {
    for (int x = 0; x < bySdl->w; ++x) {
      differing += static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] ==
                           static_cast<Uint32*>(byTable->pixels)[y * byTable->pitch / 4 + x]
                       ? 0
                       : 1;
    }
  }
  EXPECT_EQ(differing, 0);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byTable);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, TableBlendTest,
    ::testing::Values(BlendCase{"dialog_dim", SDL_PIXELFORMAT_ARGB8888, art::palette::kDialogDim},
                      BlendCase{"dim_no_alpha", SDL_PIXELFORMAT_RGB888, art::palette::kDialogDim},
                      BlendCase{"faint_white", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 1}},
                      BlendCase{"nearly_opaque_red", SDL_PIXELFORMAT_ARGB8888, {200, 10, 60, 254}},
                      BlendCase{"half_teal", SDL_PIXELFORMAT_BGRA8888, {0, 128, 128, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only four-byte pixels are tabled; anything else is left to SDL.
TEST(TableBlend, HasNoTableForOtherPixelSizes) {
  EXPECT_FALSE(TableBlend::measure(SDL_PIXELFORMAT_RGB565, art::palette::kDialogDim));
  EXPECT_FALSE(TableBlend::measure(SDL_PIXELFORMAT_RGB24, art::palette::kDialogDim));
}

// Draws a picture twice at a phone's size: with the tables straight into the surface, and by SDL
// alone. The first is saved under `name`, for a person to look at.
void expectDrawnAlike(const Picture& picture, const std::string& name) {
  Screen direct{1080, 1920};
  Screen plain{1080, 1920};
  ASSERT_TRUE(direct.ready() && plain.ready()) << "no renderer or no DejaVu Sans";
  direct.canvas().drawInto(direct.surface());
  ASSERT_EQ(drawnSurface(direct.canvas().renderer(), direct.surface()), direct.surface());
  direct.canvas().measureTables();
  plain.canvas().measureTables();
  EXPECT_EQ(drawnSurface(plain.canvas().renderer(), nullptr), nullptr)
      << "a surface's renderer has no window to find its surface by";
  for (Screen* screen : {&direct, &plain}) {
    screen->canvas().refreshSize();
    drawPicture(screen->canvas(), picture);
    screen->finish();
  }
  direct.save(name);
  EXPECT_EQ(differingPixels(direct, plain), 0);
  EXPECT_GT(direct.canvas().text().laidFromTables(), 0u) << "no text was laid from the tables";
  EXPECT_EQ(plain.canvas().text().laidFromTables(), 0u);
  EXPECT_EQ(direct.canvas().filledFromTables(), picture.dialog ? 1u : 0u);
}

// A board's question: the dim, its panel, its text and the board's lines under it.
TEST(TableBlend, ADialogDrawnFromTheTablesIsTheDialogSdlDraws) {
  DrawnGame game;
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  Picture picture = game.runtime().picture();
  picture.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, std::nullopt};
  expectDrawnAlike(picture, "sdl_phone_question");
  // And the dim did happen: a corner of the board is darker than without the dialog.
  Screen dimmed{1080, 1920};
  Screen undimmed{1080, 1920};
  ASSERT_TRUE(dimmed.ready() && undimmed.ready());
  dimmed.canvas().drawInto(dimmed.surface());
  dimmed.canvas().measureTables();
  for (Screen* screen : {&dimmed, &undimmed}) {
    screen->canvas().refreshSize();
    drawPicture(screen->canvas(), picture);
    screen->finish();
    picture.dialog.reset();
  }
  EXPECT_LT(dimmed.device(10, 10).brightness(), undimmed.device(10, 10).brightness() * 3 / 4);
}

// The info screen's long text, in blocks laid in bands on the painting threads.
TEST(TableBlend, TheInfoScreenDrawnFromTheTablesIsTheOneSdlDraws) {
  DrawnGame game;
  game.tap(layout::kInfoButton);
  expectDrawnAlike(game.runtime().picture(), "sdl_phone_info");
}

// A page with a small result on a card, written in the dark ink that has no shadow.
TEST(TableBlend, APageWithItsDarkInkDrawnFromTheTablesIsTheOneSdlDraws) {
  DrawnGame game("[board_settings]\nRCrest=1\nR_Arrow=5\n");
  game.tap(layout::kPlayButton);
  expectDrawnAlike(game.runtime().picture(), "sdl_phone_page");
}

// Text off the edges is clipped as SDL clips it.
TEST(TableBlend, TextCutByTheEdgesIsCutAsSdlCutsIt) {
  Picture picture;
  picture.backdrop = Backdrop::Menu;
  picture.add(TextItem{"Leaving on the left", {40, true}, {0, 300}});
  picture.add(TextItem{"Leaving on the right", {40, false}, {kCanvasWidth, 500}});
  picture.add(TextItem{"Above", {40, true}, {296, 0}});
  picture.add(TextItem{"Below", {40, true}, {296, kCanvasHeight}});
  expectDrawnAlike(picture, "sdl_phone_edges");
}

// A tint measured for one format lays what SDL lays, byte for byte, over random pixels.
TEST(TableBlend, ATintedCopyWritesWhatSdlWrites) {
  for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_ARGB8888}, Uint32{SDL_PIXELFORMAT_RGB888}}) {
    const std::optional<TableCopy> table = TableCopy::measure(format, art::kTextColour);
    ASSERT_TRUE(table.has_value()) << SDL_GetError();
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, format);
    SDL_Surface* byTable = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, format);
    std::mt19937 random(11);
    for (int i = 0; i < 40 * 30; ++i) {
      static_cast<Uint32*>(image->pixels)[i] = (static_cast<Uint32>(random()) << 24) | 0xffffff;
    }
    for (int i = 0; i < 50 * 50; ++i) {
      const Uint32 pixel = static_cast<Uint32>(random());
      static_cast<Uint32*>(bySdl->pixels)[i] = pixel;
      static_cast<Uint32*>(byTable->pixels)[i] = pixel;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, art::kTextColour.r, art::kTextColour.g, art::kTextColour.b);
    SDL_SetTextureAlphaMod(texture, art::kTextColour.a);
    const SDL_Rect at{25, -7, 40, 30};  // past the right and top edges
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    table->apply(byTable, image->pixels, image->pitch, 40, 30, 25, -7, 0, 50);
    int differing = 0;
    for (int i = 0; i < 50 * 50; ++i) {
      differing +=
          static_cast<Uint32*>(bySdl->pixels)[i] == static_cast<Uint32*>(byTable->pixels)[i] ? 0
                                                                                             : 1;
    }
    EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(image);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byTable);
  }
}

}  // namespace
}  // namespace pegleap::sdl
