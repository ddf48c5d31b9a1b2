// A translucent fill from the table writes the very bytes SDL's software renderer writes.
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

// A board's question at a phone's size, drawn with the table straight into the surface and by
// SDL alone: not one pixel differs.
TEST(TableBlend, ADialogDrawnFromTheTableIsTheDialogSdlDraws) {
  DrawnGame game;
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  Picture picture = game.runtime().picture();
  picture.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, std::nullopt};
  Screen direct{1080, 1920};
  Screen plain{1080, 1920};
  ASSERT_TRUE(direct.ready() && plain.ready()) << "no renderer or no DejaVu Sans";
  direct.canvas().drawInto(direct.surface());
  ASSERT_EQ(drawnSurface(direct.canvas().renderer(), direct.surface()), direct.surface());
  EXPECT_EQ(drawnSurface(plain.canvas().renderer(), nullptr), nullptr)
      << "a surface's renderer has no window to find its surface by";
  for (Screen* screen : {&direct, &plain}) {
    screen->canvas().refreshSize();
    drawPicture(screen->canvas(), picture);
    screen->finish();
  }
  int differing = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      differing += direct.device(x, y) == plain.device(x, y) ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0);
  // And the dim did happen: a corner of the board is darker than without the dialog.
  Screen undimmed{1080, 1920};
  ASSERT_TRUE(undimmed.ready());
  picture.dialog.reset();
  undimmed.canvas().refreshSize();
  drawPicture(undimmed.canvas(), picture);
  undimmed.finish();
  EXPECT_LT(direct.device(10, 10).brightness(), undimmed.device(10, 10).brightness() * 3 / 4);
}

}  // namespace
}  // namespace pegleap::sdl
