// At a phone's size the canvas holds the backdrops of the screen on show and of those it leads
// to, painted ahead, and a budget of small images; nothing piles up over a tour.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frontends/sdl/first_screen.hpp"
#include "frontends/sdl/packed_bands.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

constexpr Backdrop kBackdrops[] = {Backdrop::Menu, Backdrop::Info, Backdrop::SelectionPage,
                                   Backdrop::Board33, Backdrop::Board37};

constexpr HoleSet kHoles33 = HoleSet::Holes33;
constexpr HoleSet kHoles37 = HoleSet::Holes37;

class CanvasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans"; }

  // The backdrops the canvas keeps, painted or being painted.
  std::vector<Backdrop> keptBackdrops() {
    std::vector<Backdrop> kept;
    for (const Backdrop b : kBackdrops) {
      if (screen.canvas().backdrops().kept(b)) kept.push_back(b);
    }
    return kept;
  }
  std::size_t screenBytes() const {
    return static_cast<std::size_t>(screen.width()) * screen.height() * 4;
  }
  // Draws the game's picture and paints ahead what it leads to, as the main loop does.
  void show() {
    game.draw(screen);
    screen.canvas().paintAhead(game.runtime().picture());
  }

  Screen screen{1080, 1920};
  DrawnGame game;
};

// The menu leads to the first page and the info screen: once it is shown, both are painted ahead
// without anything being drawn; once the info screen is shown, the menu is kept for the way back.
TEST_F(CanvasCacheTest, TheBackdropsAScreenLeadsToArePaintedAheadAndKept) {
  show();
  EXPECT_EQ(keptBackdrops(),
            (std::vector<Backdrop>{Backdrop::Menu, Backdrop::Info, Backdrop::SelectionPage}));
  const BackdropStore& backdrops = screen.canvas().backdrops();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(backdrops.painted(Backdrop::Info) && backdrops.painted(Backdrop::SelectionPage)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(backdrops.painted(Backdrop::Info)) << "painted on the painting threads alone";
  EXPECT_TRUE(backdrops.painted(Backdrop::SelectionPage));
  // The menu leads to a page, so the bases of its cards are painted ahead as well.
  const art::CardBases& bases = screen.canvas().cardBases();
  const double scale = screen.canvas().box().scale;
  while (!(bases.kept(nullptr, scale) && bases.kept(&kHoles33, scale) &&
           bases.kept(&kHoles37, scale)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(bases.kept(nullptr, scale) && bases.kept(&kHoles33, scale) &&
              bases.kept(&kHoles37, scale))
      << "the cards' bases were not painted ahead";
  game.tap(layout::kInfoButton);
  show();
  EXPECT_TRUE(backdrops.kept(Backdrop::Menu));
  // The menu's buttons are small: they are kept for the way back.
  EXPECT_TRUE(screen.canvas().textures().contains(Canvas::spriteKey(Sprite::ButtonPlay, 0)));
}

// Over the info screen, both pages and boards of both hole sets, the canvas holds the backdrop on
// show and those it leads to, never more than its budget of them, and beside the small images on
// show no more than their budget of the rest.
TEST_F(CanvasCacheTest, NothingPilesUpOverATourOfTheScreens) {
  Canvas& canvas = screen.canvas();
  const BackdropStore& backdrops = canvas.backdrops();
  EXPECT_EQ(backdrops.budget(), BackdropStore::kBudgetBackdrops * backdrops.backdropBytes());
  EXPECT_GE(canvas.keptBudget(), screenBytes());
  auto check = [&](const char* where) {
    show();
    SCOPED_TRACE(where);
    const Picture& picture = game.runtime().picture();
    EXPECT_TRUE(backdrops.painted(picture.backdrop));
    for (const Backdrop next : picture.upcoming) EXPECT_TRUE(backdrops.kept(next));
    EXPECT_LE(backdrops.keptBytes(), backdrops.budget());
    EXPECT_LE(canvas.textures().bytes(), canvas.keptBudget() + screenBytes());
    EXPECT_LE(canvas.text().rendered().bytes(), 2 * screenBytes());
  };
  check("menu");
  game.tap(layout::kInfoButton);
  check("info");
  EXPECT_EQ(canvas.cardBases().bytes(), 0u) << "no page one step away: the cards' bases are let go";
  game.runtime().runFrame({}, true);  // the back key: to the main menu
  check("menu again");
  for (const bool secondPage : {false, true}) {
    game.tap(layout::kPlayButton);
    check("first page");
    // The cards are painted on the first visit only: the second finds them kept.
    if (!secondPage) {
      EXPECT_GT(canvas.cardBases().bytes(), 0u);
    }
    if (secondPage) {
      game.tap(layout::kRightArrow);
      check("second page");
    }
    game.tap(layout::pageButton(1, 2));
    check("a board");
    // A page is one step away: the bases of its cards stay, painted.
    EXPECT_TRUE(canvas.cardBases().kept(nullptr, canvas.box().scale));
    EXPECT_TRUE(canvas.cardBases().kept(&kHoles33, canvas.box().scale));
    EXPECT_TRUE(canvas.cardBases().kept(&kHoles37, canvas.box().scale));
    // The back key asks whether to leave the board: the question over the board, then yes.
    Picture question = game.runtime().picture();
    question.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, {}};
    drawPicture(screen.canvas(), question);
    EXPECT_LE(backdrops.keptBytes(), backdrops.budget());
    game.facilities().queueAnswer(true);
    game.runtime().runFrame({}, true);
    check("menu after yes");
    // Packed, every backdrop fits beside the one on show, and none has to be painted again;
    // as textures, the budget is used, not exceeded.
    EXPECT_EQ(keptBackdrops().size(),
              PackedBands::available() ? std::size(kBackdrops) : BackdropStore::kBudgetBackdrops);
  }
}

// A backdrop painted ahead, in bands on the painting threads while another screen is on show, is
// the same to the byte as one painted when its screen is first drawn.
TEST(CanvasPaintAheadTest, AScreenPaintedAheadLooksTheSameAsOnePaintedWhenShown) {
  Screen ahead{540, 960};
  Screen direct{540, 960};
  ASSERT_TRUE(ahead.ready() && direct.ready());
  DrawnGame first;
  DrawnGame second;
  first.draw(ahead);
  ahead.canvas().paintAhead(first.runtime().picture());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ahead.canvas().backdrops().painted(Backdrop::SelectionPage) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(ahead.canvas().backdrops().painted(Backdrop::SelectionPage));
  first.tap(layout::kPlayButton);
  first.draw(ahead);
  second.tap(layout::kPlayButton);
  second.draw(direct);
  int differing = 0;
  for (int y = 0; y < ahead.height(); ++y) {
    for (int x = 0; x < ahead.width(); ++x)
      differing += ahead.device(x, y) == direct.device(x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

// Waits until the painting threads have painted (or packed) a backdrop ahead.
bool waitPainted(const BackdropStore& backdrops, Backdrop backdrop) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!backdrops.painted(backdrop) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return backdrops.painted(backdrop);
}

// At a phone's size the backdrops not on show are kept packed: one painted ahead into its packed
// bands, and one left and packed from its texture, show the very pixels of a screen painted when
// it is first drawn. Along the way: menu, first page (packed ahead), a board, the page again (its
// texture packed when left, then unpacked), the menu again.
TEST(CanvasPaintAheadTest, ABackdropKeptPackedLooksTheSameAsOnePaintedWhenShown) {
  Screen toured{1080, 1920};
  ASSERT_TRUE(toured.ready());
  DrawnGame game;
  const BackdropStore& backdrops = toured.canvas().backdrops();
  auto show = [&] {
    game.draw(toured);
    toured.canvas().paintAhead(game.runtime().picture());
    for (const Backdrop next : game.runtime().picture().upcoming) {
      ASSERT_TRUE(waitPainted(backdrops, next));
      if (PackedBands::available()) {
        EXPECT_FALSE(backdrops.asTexture(next)) << "only the backdrop on show is a texture";
        EXPECT_TRUE(backdrops.packed(next));
      }
    }
  };
  // The same screen drawn by a canvas that paints its backdrop as it draws it.
  auto compare = [&](const std::vector<Point>& taps, const char* where) {
    SCOPED_TRACE(where);
    Screen direct{1080, 1920};
    ASSERT_TRUE(direct.ready());
    DrawnGame fresh;
    for (const Point p : taps) fresh.tap(p);
    fresh.draw(direct);
    EXPECT_EQ(fresh.runtime().picture().backdrop, game.runtime().picture().backdrop);
    EXPECT_EQ(differingPixels(toured, direct), 0);
  };
  show();
  game.tap(layout::kPlayButton);
  show();
  compare({layout::kPlayButton}, "the page, packed ahead");
  game.tap(layout::pageButton(1, 2));
  show();
  compare({layout::kPlayButton, layout::pageButton(1, 2)}, "a board, packed ahead");
  // The back key and yes lead to the menu, and Play to the page again.
  game.facilities().queueAnswer(true);
  game.runtime().runFrame({}, true);
  show();
  game.tap(layout::kPlayButton);
  show();
  compare({layout::kPlayButton}, "the page again, packed when it was left");
}

// A picture's bands packed and unpacked give back its bytes, rows a pitch apart or one after
// another; a band never packed is not unpacked.
TEST(PackedBandsTest, BandsComeBackByteForByte) {
  if (!PackedBands::available()) GTEST_SKIP() << "built without a compressor";
  constexpr int kWidth = 37;
  constexpr int kHeight = 29;
  for (const int pitch : {kWidth * 4, kWidth * 4 + 12}) {
    SCOPED_TRACE(pitch);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(pitch) * kHeight, 0);
    for (std::size_t i = 0; i < picture.size(); ++i) {
      picture[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    }
    PackedBands packed(kHeight, kWidth * 4, 4);
    EXPECT_FALSE(packed.complete());
    std::vector<std::uint8_t> back(picture.size(), 0);
    EXPECT_FALSE(packed.unpack(0, back.data(), pitch));
    for (int band = 0; band < packed.bands(); ++band) {
      packed.pack(band, picture.data() + static_cast<std::size_t>(packed.firstRow(band)) * pitch,
                  pitch);
    }
    EXPECT_TRUE(packed.complete());
    EXPECT_GT(packed.bytes(), 0u);
    for (int band = 0; band < packed.bands(); ++band) {
      EXPECT_TRUE(packed.unpack(
          band, back.data() + static_cast<std::size_t>(packed.firstRow(band)) * pitch, pitch));
    }
    for (int row = 0; row < kHeight; ++row) {
      const auto* a = picture.data() + static_cast<std::size_t>(row) * pitch;
      const auto* b = back.data() + static_cast<std::size_t>(row) * pitch;
      EXPECT_TRUE(std::equal(a, a + std::size_t{kWidth} * 4, b)) << "row " << row;
    }
  }
}

// Seen again, a screen's images are found, not painted: the cache is the same after a redraw.
TEST_F(CanvasCacheTest, ARedrawPaintsNothingNew) {
  game.tap(layout::kPlayButton);
  game.draw(screen);
  const std::size_t count = screen.canvas().textures().count();
  const std::size_t bytes = screen.canvas().textures().bytes();
  game.draw(screen);
  EXPECT_EQ(screen.canvas().textures().count(), count);
  EXPECT_EQ(screen.canvas().textures().bytes(), bytes);
}

// A dialog's panel and its buttons' two layers are painted with the rest of what the picture
// needs, side by side, before it is drawn: drawing it then paints nothing more.
TEST_F(CanvasCacheTest, ADialogsPanelAndButtonsArePaintedBeforeItIsDrawn) {
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  show();
  Canvas& canvas = screen.canvas();
  const std::size_t before = canvas.textures().count();
  Picture question = game.runtime().picture();
  question.dialog = DialogPicture{"Are you sure you want to quit?", {"Yes", "No"}, {}};
  canvas.prepare(question);
  EXPECT_EQ(canvas.textures().count(), before + 5) << "the panel and two layers of two buttons";
  drawPicture(canvas, question);
  EXPECT_EQ(canvas.textures().count(), before + 5);
  // A held button is darker: its face is a new image, painted ahead as well.
  question.dialog->held = 1;
  canvas.prepare(question);
  EXPECT_EQ(canvas.textures().count(), before + 6);
}

// What is painted while the window opens is all the first frame shows: an image left out would
// be painted as that frame is drawn, starting the painting threads on the way.
TEST(FirstScreenPainterTest, HandsTheCanvasEveryImageOfTheFirstScreen) {
  Screen screen{kCanvasWidth, kCanvasHeight};
  ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans";
  DrawnGame game;
  const Picture& picture = game.runtime().picture();
  FirstScreenPainter painter(picture);
  const std::vector<art::Image> painted = painter.handTo(screen.canvas());
  const Canvas& canvas = screen.canvas();
  EXPECT_TRUE(canvas.backdrops().painted(picture.backdrop));
  // Two buttons of one look (the menu's two pills) share one image.
  std::set<std::string> images;
  for (const PictureItem& item : picture.items) {
    const auto* sprite = std::get_if<SpriteItem>(&item);
    if (sprite == nullptr || sprite->image == Sprite::None) continue;
    images.insert(Canvas::spriteKey(sprite->image, sprite->frame));
    EXPECT_TRUE(canvas.textures().contains(Canvas::spriteKey(sprite->image, sprite->frame)))
        << spriteName(sprite->image) << " frame " << sprite->frame;
  }
  const int sprites = static_cast<int>(images.size());
  EXPECT_GE(sprites, 4) << "the main menu's three buttons and the sound toggle";
  EXPECT_EQ(painted.size(), static_cast<std::size_t>(FirstScreenPainter::kBackdropBands + sprites))
      << "every image painted is handed back, to be freed after the first frame";
}

// The backdrop painted ahead in bands, and the buttons beside it, look exactly as what the canvas
// paints itself when nothing was painted ahead.
TEST(FirstScreenPainterTest, TheFirstScreenLooksExactlyAsOnePaintedInPlace) {
  Screen plain{kCanvasWidth, kCanvasHeight};
  Screen ahead{kCanvasWidth, kCanvasHeight};
  ASSERT_TRUE(plain.ready() && ahead.ready()) << "no renderer or no DejaVu Sans";
  DrawnGame game;
  FirstScreenPainter painter(game.runtime().picture());
  static_cast<void>(painter.handTo(ahead.canvas()));
  game.draw(plain);
  game.draw(ahead);
  EXPECT_EQ(differingPixels(plain, ahead), 0);
}

}  // namespace
}  // namespace pegleap::sdl
