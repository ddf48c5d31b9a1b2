// Every screen drawn by the real drawing code, checked pixel by pixel where a fault would show.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/board.hpp"
#include "board/board_look.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "catalogue/catalogue.hpp"
#include "frontends/sdl/first_screen.hpp"
#include "game.hpp"
#include "platform/ini_store.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"
#include "screens/selection_pages.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

constexpr art::Rgba8 kIvory = art::kTextColour;

bool ivory(Rgba c) {
  return c.distance({kIvory.r, kIvory.g, kIvory.b, 255}) < 24;
}

// How many pixels of the text's colour a logical rectangle holds.
int ivoryPixels(const Screen& screen, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += ivory(screen.at({x, y})) ? 1 : 0;
  }
  return count;
}

// The centre pixel of an image as the art paints it at scale 1.
Rgba centreOf(const art::Image& image) {
  const std::size_t i = ((image.height / 2) * image.width + image.width / 2) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

Rgba pixelOf(const art::Image& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ready()) << "no renderer or no DejaVu Sans"; }

  // The backdrop alone, to tell what the objects added to it.
  art::Image backdrop(DrawnGame& game) {
    return art::paintBackdrop(game.runtime().picture().backdrop, 1.0);
  }

  // Every live object with an image shows something other than the bare backdrop at its centre.
  void expectObjectsDrawn(DrawnGame& game) {
    const art::Image bare = backdrop(game);
    int seen = 0;
    for (const auto& object : game.runtime().objects()) {
      if (!object->live() || object->sprite() == Sprite::None) continue;
      const Point p = object->position();
      EXPECT_GT(screen.at(p).distance(pixelOf(bare, p.x, p.y)), 30)
          << object->kind() << " at (" << p.x << ", " << p.y << ") is not drawn";
      ++seen;
    }
    EXPECT_GT(seen, 0);
  }

  // Off the board and away from any object, the screen shows its backdrop as painted.
  void expectBackdropAt(DrawnGame& game, Point p) {
    const art::Image bare = backdrop(game);
    EXPECT_LE(screen.at(p).distance(pixelOf(bare, p.x, p.y)), 6)
        << "at (" << p.x << ", " << p.y << ")";
  }

  // Pixels of a sprite drawn centred on a point that differ from the image, where it is opaque.
  int mismatches(Point centre, const art::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Rgba painted = pixelOf(image, x, y);
        if (painted.a != 255) continue;
        const Point p{centre.x - image.width / 2 + x, centre.y - image.height / 2 + y};
        count += screen.at(p).distance(painted) > 8 ? 1 : 0;
      }
    }
    return count;
  }

  Screen screen{kCanvasWidth, kCanvasHeight};
};

TEST_F(ScreenshotTest, MainMenuHasItsButtonsCaptionsAndTitleButNoBanner) {
  DrawnGame game;
  game.draw(screen);
  screen.save("sdl_main_menu");
  ASSERT_EQ(game.runtime().screenName(), kMainMenu);
  expectObjectsDrawn(game);
  // Each button carries its caption: text-coloured pixels in the middle of the button.
  for (Point button : {layout::kPlayButton, layout::kInfoButton, layout::kExitButton}) {
    EXPECT_GT(ivoryPixels(screen, button.x - 80, button.y - 30, button.x + 80, button.y + 30), 300)
        << "no caption on the button at y " << button.y;
  }
  const art::TextArea title = art::kMenuTitleArea;
  EXPECT_GT(ivoryPixels(screen, title.left, title.top, title.right, title.bottom), 3000);
  // No banner on the menu: its strip shows the backdrop.
  expectBackdropAt(game, {296, 46});
  expectBackdropAt(game, {20, 20});
}

TEST_F(ScreenshotTest, InfoScreenWritesItsTextInsideItsPanel) {
  DrawnGame game;
  game.tap(layout::kInfoButton);
  ASSERT_EQ(game.runtime().screenName(), kInfoRoom);
  game.draw(screen);
  screen.save("sdl_info");
  const art::TextArea area = art::kInfoTextArea;
  EXPECT_GT(ivoryPixels(screen, area.left, area.top, area.right, area.bottom), 20000);
  // Nothing of the text spills out of its area.
  EXPECT_EQ(ivoryPixels(screen, 0, area.bottom, kCanvasWidth, kCanvasHeight), 0);
  EXPECT_EQ(ivoryPixels(screen, 0, area.top, area.left, area.bottom), 0);
  EXPECT_EQ(ivoryPixels(screen, area.right, area.top, kCanvasWidth, area.bottom), 0);
}

// A best of one, two and three on the first three boards of the first page; none elsewhere.
constexpr const char* kResults =
    "[board_settings]\nR36_37_france = 1\nR32_33_english = 2\nR32_33_english_corner = 3\n"
    "R_Node = 1\n";

struct PageCase {
  const char* name;
  int arrowTaps;  // from the first page
  const PageLayout* page;
  std::array<int, 3> firstRowFrames;
};

class SelectionPageTest : public ScreenshotTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SelectionPageTest, ShowsEveryBoardWithItsMarkAndName) {
  const PageCase& page = GetParam();
  DrawnGame game(kResults);
  game.tap(layout::kPlayButton);
  for (int i = 0; i < page.arrowTaps; ++i) game.tap(layout::kLeftArrow);
  game.draw(screen);
  screen.save(std::string("sdl_") + page.name);
  expectObjectsDrawn(game);
  const art::TextArea title = art::kPageTitleArea;
  EXPECT_GT(ivoryPixels(screen, title.left, title.top, title.right, title.bottom), 1500);

  const Size card = spriteSize(Sprite::BoardButton);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::string_view key = (*page.page)[row][column];
      const int frame = row == 0 ? page.firstRowFrames[column] : 0;
      const art::Image expected = art::paintBoardButton(sketchOf(*findBoard(key)), frame, 1.0);
      const art::Image unmarked = art::paintBoardButton(sketchOf(*findBoard(key)), 0, 1.0);
      const Point centre = layout::pageButton(row, column);
      const int left = centre.x - card.w / 2;
      const int top = centre.y - card.h / 2;
      // The card above its name strip is the card of the board's best, and a mark shows there.
      int wrong = 0;
      int marked = 0;
      for (int y = 16; y < card.h - art::kBoardButtonLabelHeight; y += 2) {
        for (int x = 16; x < card.w - 16; x += 2) {
          const Rgba drawn = screen.at({left + x, top + y});
          wrong += drawn.distance(pixelOf(expected, x, y)) > 6 ? 1 : 0;
          marked += drawn.distance(pixelOf(unmarked, x, y)) > 30 ? 1 : 0;
        }
      }
      EXPECT_EQ(wrong, 0) << key << " is not drawn as frame " << frame;
      if (frame == 0) {
        EXPECT_EQ(marked, 0) << key << " shows a mark it has not earned";
      } else {
        EXPECT_GT(marked, 40) << key << " shows no mark for frame " << frame;
      }
      // Its name is written in the strip at the bottom of the card.
      EXPECT_GT(ivoryPixels(screen, left + 10, top + card.h - art::kBoardButtonLabelHeight,
                            left + card.w - 10, top + card.h),
                60)
          << key << " has no name";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, SelectionPageTest,
                         ::testing::Values(PageCase{"first_page", 0, &kFirstPage, {1, 2, 3}},
                                           PageCase{"second_page", 1, &kSecondPage, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class BoardScreenTest : public ScreenshotTest {
 protected:
  // R32_33_english: every hole holds a peg but the centre.
  void openEnglish() {
    game.tap(layout::kPlayButton);
    game.tap(layout::pageButton(0, 1));
    ASSERT_EQ(game.runtime().screenName(), "R32_33_english");
  }
  Point cell(int c, int r) { return layout::cellPoint(c, r); }

  DrawnGame game;
};

TEST_F(BoardScreenTest, DrawsEveryHoleAndPegWhereItStandsAndTheBanner) {
  openEnglish();
  game.draw(screen);
  screen.save("sdl_board_start");
  expectObjectsDrawn(game);
  const Rgba peg = centreOf(art::paintSprite(Sprite::Peg, 0, 1.0));
  const Rgba hole = centreOf(art::paintSprite(Sprite::Hole, 0, 1.0));
  ASSERT_GT(peg.distance(hole), 60) << "the art makes a peg and a hole look alike";
  const BoardDefinition& board = *findBoard("R32_33_english");
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      const char mark = board.grid[r][c];
      const Rgba drawn = screen.at(cell(c, r));
      if (mark == 'o') {
        EXPECT_LE(drawn.distance(peg), 8) << "no peg drawn at cell " << c << "," << r;
      }
      if (mark == '.') {
        EXPECT_LE(drawn.distance(hole), 8) << "no hole drawn at cell " << c << "," << r;
      }
      if (mark == '-') {
        EXPECT_GT(drawn.distance(peg), 60) << "something on the corner cell " << c << "," << r;
        EXPECT_GT(drawn.distance(hole), 60) << "something on the corner cell " << c << "," << r;
      }
    }
  }
  // The banner, shown by every board set-up, covers the top strip.
  const art::Image banner = art::paintBanner(1.0);
  for (Point p : {Point{296, 8}, Point{40, 30}, Point{560, 70}}) {
    EXPECT_LE(screen.at(p).distance(pixelOf(banner, p.x, p.y)), 6) << "no banner at " << p.x;
  }
  EXPECT_GT(ivoryPixels(screen, 150, 20, 442, 72), 150) << "the banner says nothing";
  // The restart button carries its caption right of its icon.
  const Point restart = layout::kRestartButton;
  EXPECT_GT(ivoryPixels(screen, restart.x - 20, restart.y - 20, restart.x + 90, restart.y + 20),
            200);
}

TEST_F(BoardScreenTest, SelectedTargetAndToBeRemovedFramesLookDifferent) {
  openEnglish();
  // The peg two below the centre can jump up over its neighbour into the empty centre.
  game.runtime().press(cell(3, 5));
  game.draw(screen);
  screen.save("sdl_board_selected");
  const Rgba emptyHole = centreOf(art::paintSprite(Sprite::Hole, 0, 1.0));
  // Each piece shows its own frame of the art, and not the look of any other frame.
  struct Expected {
    Point point;
    Sprite sprite;
    int frame;
  };
  for (const Expected& piece :
       {Expected{cell(3, 6), Sprite::Peg, 0}, Expected{cell(3, 5), Sprite::Peg, 1},
        Expected{cell(3, 4), Sprite::Peg, 2}, Expected{cell(3, 3), Sprite::Hole, 1},
        Expected{cell(3, 1), Sprite::Peg, 0}}) {
    for (int frame = 0; frame < art::frameCount(piece.sprite); ++frame) {
      const int wrong = mismatches(piece.point, art::paintSprite(piece.sprite, frame, 1.0));
      if (frame == piece.frame) {
        EXPECT_EQ(wrong, 0) << "cell at (" << piece.point.x << ", " << piece.point.y
                            << ") is not drawn in frame " << frame;
      } else {
        EXPECT_GT(wrong, 40) << "cell at (" << piece.point.x << ", " << piece.point.y
                             << ") looks like frame " << frame << " too";
      }
    }
  }

  // The jump itself: once its hop has played, the peg rests in the centre, the jumped one and the
  // start are empty.
  game.runtime().release(cell(3, 3));
  for (int frame = 0; frame < BoardLook::kHopFrames; ++frame) game.runtime().runFrame();
  game.draw(screen);
  screen.save("sdl_board_after_jump");
  const Rgba peg = centreOf(art::paintSprite(Sprite::Peg, 0, 1.0));
  EXPECT_LE(screen.at(cell(3, 3)).distance(peg), 8);
  EXPECT_LE(screen.at(cell(3, 4)).distance(emptyHole), 8);
  EXPECT_LE(screen.at(cell(3, 5)).distance(emptyHole), 8);
}

// Any jump that a live peg has, found as a player would look for one.
std::optional<std::pair<Point, Point>> someJump(Runtime& runtime) {
  std::optional<std::pair<Point, Point>> found;
  runtime.forEachLive<checker>([&](checker& peg) {
    if (found) return;
    for (auto [dx, dy] : {std::pair{72, 0}, {-72, 0}, {0, 72}, {0, -72}}) {
      const Point p = peg.position();
      const Point over{p.x + dx, p.y + dy};
      const Point to{p.x + 2 * dx, p.y + 2 * dy};
      if (runtime.liveAt<checker>(over) && runtime.liveAt<dirka>(to) &&
          !runtime.liveAt<checker>(to)) {
        found = std::pair{p, to};
        return;
      }
    }
  });
  return found;
}

TEST_F(ScreenshotTest, TheEndOfAGameShowsItsMessageOverTheDimmedBoard) {
  // No one answers the game's dialogs here: the message stays open in the picture until the test
  // dismisses it, as a player would.
  TemporaryDirectory storage;
  HeadlessFacilities facilities;
  IniFileStore store(storage.path());
  Runtime runtime(Facilities{facilities, facilities, store});
  Game game(runtime);
  game.start();
  runtime.switchTo("RCrest");
  for (int moves = 0; moves < 40; ++moves) {
    auto jump = someJump(runtime);
    if (!jump) break;
    runtime.press(jump->first);
    runtime.release(jump->first);
    runtime.press(jump->second);
    runtime.release(jump->second);
  }
  std::vector<Point> pegsLeft;
  runtime.forEachLive<checker>([&](checker& peg) { pegsLeft.push_back(peg.position()); });
  ASSERT_FALSE(pegsLeft.empty());
  for (int i = 0; i < kFrameRate + 1; ++i) runtime.runFrame();
  const Picture withMessage = runtime.picture();
  ASSERT_TRUE(withMessage.dialog.has_value()) << "the end of the game showed no message";
  Picture withoutMessage = withMessage;
  withoutMessage.dialog.reset();
  Screen over{kCanvasWidth, kCanvasHeight};
  Screen under{kCanvasWidth, kCanvasHeight};
  for (auto [target, picture] : {std::pair{&over, &withMessage}, {&under, &withoutMessage}}) {
    target->canvas().refreshSize();
    drawPicture(target->canvas(), *picture);
    target->finish();
  }
  over.save("sdl_board_ended_message");
  const DialogPicture& view = *withMessage.dialog;
  const DialogLayout layout = layoutDialog(over.canvas().text(), view);

  // Outside the panel everything is darker than it was, the banner and the pegs left included.
  std::vector<Point> outside{{296, 46}, {296, 1000}, {20, 600}, layout::kRestartButton};
  for (Point p : pegsLeft) {
    if (!layout.panel.holds(p)) outside.push_back(p);
  }
  for (Point p : outside) {
    EXPECT_LT(over.at(p).brightness(), under.at(p).brightness() * 3 / 4)
        << "not dimmed at (" << p.x << ", " << p.y << ")";
  }
  // The pegs left are still on the board under the message: it comes before they are hidden.
  const Rgba peg = centreOf(art::paintSprite(Sprite::Peg, 0, 1.0));
  for (Point p : pegsLeft) EXPECT_LE(under.at(p).distance(peg), 8);
  // The message is written inside the panel, and OK is one large button in it.
  const Rect& panel = layout.panel;
  ASSERT_EQ(layout.buttons.size(), 1u);
  const Rect& ok = layout.buttons[0];
  EXPECT_GT(ivoryPixels(over, panel.x, panel.y, panel.x + panel.w, ok.y), 800);
  EXPECT_GE(ok.h, 80);
  EXPECT_GE(ok.w, 160);
  EXPECT_TRUE(panel.holds({ok.x, ok.y}) && panel.holds({ok.x + ok.w - 1, ok.y + ok.h - 1}));
  EXPECT_GT(ivoryPixels(over, ok.x, ok.y, ok.x + ok.w, ok.y + ok.h), 150) << "no OK";

  // Once the message is dismissed: the pegs are gone and the after-game buttons stand there.
  runtime.pressDialog(0);
  runtime.releaseDialog(0);
  ASSERT_FALSE(runtime.dialogOpen());
  screen.canvas().refreshSize();
  drawPicture(screen.canvas(), runtime.picture());
  screen.finish();
  screen.save("sdl_board_ended");
  const Rgba hole = centreOf(art::paintSprite(Sprite::Hole, 0, 1.0));
  for (Point p : pegsLeft) {
    const bool underButton = std::abs(p.x - layout::kGoChooseBoardButton.x) < 190 &&
                             (std::abs(p.y - layout::kGoChooseBoardButton.y) < 52 ||
                              std::abs(p.y - layout::kGoMainMenuButton.y) < 52);
    if (!underButton) {
      EXPECT_LE(screen.at(p).distance(hole), 8) << "a peg is still drawn";
    }
  }
  for (Point button : {layout::kGoChooseBoardButton, layout::kGoMainMenuButton}) {
    EXPECT_GT(ivoryPixels(screen, button.x - 100, button.y - 25, button.x + 100, button.y + 25),
              400)
        << "no caption on the after-game button at y " << button.y;
  }
}

TEST_F(BoardScreenTest, AQuestionHasTwoButtonsThatLookDifferent) {
  openEnglish();
  game.draw(screen);
  const Rgba underPanel = screen.at({296, 526});
  const DialogPicture view{"Are you sure you want to quit?", {"Yes", "No"}, std::nullopt};
  drawDialog(screen.canvas(), view);
  screen.finish();
  screen.save("sdl_question");
  const DialogLayout layout = layoutDialog(screen.canvas().text(), view);
  ASSERT_EQ(layout.buttons.size(), 2u);
  const Rect& yes = layout.buttons[0];
  const Rect& no = layout.buttons[1];
  EXPECT_LE(yes.x + yes.w, no.x) << "the buttons overlap";
  EXPECT_GE(yes.h, 80);
  const Rgba yesColour = screen.at({yes.x + 12, yes.y + yes.h / 2});
  const Rgba noColour = screen.at({no.x + 12, no.y + no.h / 2});
  EXPECT_GT(yesColour.distance(noColour), 60);
  EXPECT_GT(screen.at({296, layout.panel.y + 8}).distance(underPanel), 0);
  for (const Rect& button : layout.buttons) {
    EXPECT_GT(ivoryPixels(screen, button.x, button.y, button.x + button.w, button.y + button.h),
              150);
  }
  // A held button is drawn differently, so a touch shows what it is about to choose.
  Screen held{kCanvasWidth, kCanvasHeight};
  game.draw(held);
  drawDialog(held.canvas(), {view.text, view.buttons, 1});
  held.finish();
  EXPECT_GT(held.at({no.x + 12, no.y + no.h / 2}).distance(noColour), 20);
}

// The mean colour of `count` pixels of the output from (x, y), a step of (dx, dy) apart.
// How many colours `count` pixels from (x, y), a step of (dx, dy) apart, show: one for a plain
// bar, many for cloth.
int coloursAlong(const Screen& screen, int x, int y, int dx, int dy, int count) {
  std::set<std::uint32_t> seen;
  for (int i = 0; i < count; ++i) {
    const Rgba c = screen.device(x + dx * i, y + dy * i);
    seen.insert((static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b);
  }
  return static_cast<int>(seen.size());
}

Rgba meanAlong(const Screen& screen, int x, int y, int dx, int dy, int count) {
  int r = 0, g = 0, b = 0;
  for (int i = 0; i < count; ++i) {
    const Rgba c = screen.device(x + i * dx, y + i * dy);
    r += c.r, g += c.g, b += c.b;
  }
  return {r / count, g / count, b / count, 255};
}
Rgba meanDown(const Screen& screen, int x) {
  return meanAlong(screen, x, 0, 0, 4, screen.height() / 4);
}
Rgba meanAcross(const Screen& screen, int y) {
  return meanAlong(screen, 0, y, 2, 0, screen.width() / 2);
}

TEST_F(ScreenshotTest, AWideHiDpiOutputIsLetterboxedAndPaintedAtItsOwnScale) {
  // Twice the canvas's height and more than twice its width: scale 2, bars left and right.
  Screen wide{1400, 2104};
  ASSERT_TRUE(wide.ready());
  DrawnGame game;
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  game.draw(wide);
  wide.save("sdl_board_hidpi");
  const Letterbox& box = wide.canvas().box();
  EXPECT_DOUBLE_EQ(box.scale, 2.0);
  EXPECT_EQ(box.left, (1400 - 1184) / 2);
  EXPECT_EQ(box.top, 0);
  // Beside the canvas the felt carries on: along each seam the bar meets the canvas's edge, and
  // it is cloth, not one colour. The board's pieces stand at twice their logical places.
  EXPECT_LE(meanDown(wide, box.left - 3).distance(meanDown(wide, box.left + 2)), 12) << "left";
  EXPECT_LE(meanDown(wide, box.left + 1184 + 2).distance(meanDown(wide, box.left + 1184 - 3)), 12)
      << "right";
  EXPECT_GT(coloursAlong(wide, 10, 0, 0, 1, 2104), 10) << "a plain bar at the left";
  const Rgba peg = centreOf(art::paintSprite(Sprite::Peg, 0, 2.0));
  const Rgba hole = centreOf(art::paintSprite(Sprite::Hole, 0, 2.0));
  EXPECT_LE(wide.at(layout::cellPoint(3, 0)).distance(peg), 8);
  EXPECT_LE(wide.at(layout::cellPoint(3, 3)).distance(hole), 8);
}

TEST_F(ScreenshotTest, ATallOutputCarriesOnTheFeltAboveAndBelow) {
  // A phone of 20:9: bars above and below the canvas.
  Screen tall{1080, 2400};
  ASSERT_TRUE(tall.ready());
  DrawnGame game;
  // What the window held before: no pixel of it may be left, since nothing clears the whole
  // output any more (the canvas and the bars cover it between them).
  SDL_FillRect(tall.surface(), nullptr, SDL_MapRGB(tall.surface()->format, 255, 0, 255));
  game.draw(tall);
  for (int y = 0; y < 2400; ++y) {
    for (int x = 0; x < 1080; ++x) {
      if (tall.device(x, y) == Rgba{255, 0, 255, 255}) FAIL() << "left over at " << x << ", " << y;
    }
  }
  const Letterbox& box = tall.canvas().box();
  ASSERT_GT(box.top, 100);
  const int below = box.top + box.device(kCanvasHeight);
  // The felt carries on above and below: along each seam the part beyond the canvas meets its
  // edge, and it is cloth, not one colour.
  const auto carriesOn = [&](int barY, int edgeY, const char* what) {
    EXPECT_LE(meanAcross(tall, barY).distance(meanAcross(tall, edgeY)), 12) << what;
    EXPECT_GT(coloursAlong(tall, 0, barY, 1, 0, 1080), 10) << what << ": a plain bar";
  };
  carriesOn(box.top - 3, box.top + 2, "the menu, above");
  carriesOn(below + 2, below - 3, "the menu, below");
  // On a board the banner stands at the canvas's top, and its band reaches the output's edge.
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  game.draw(tall);
  tall.save("sdl_board_tall");
  const Rgba band{art::kBannerEdgeColour.r, art::kBannerEdgeColour.g, art::kBannerEdgeColour.b,
                  255};
  EXPECT_EQ(tall.device(540, 0), band);
  EXPECT_LE(meanAcross(tall, box.top + 1).distance(band), 12) << "the banner meets its band";
  carriesOn(below + 2, below - 3, "the board, below");
}

// The main menu's lines are rendered ahead for a window of the canvas's own size. Taken over by a
// canvas of that size they must look exactly as lines it renders itself; at another size they
// must be left aside, not drawn at the wrong size.
TEST_F(ScreenshotTest, TextRenderedAheadLooksExactlyAsTextRenderedInPlace) {
  for (Size size : {Size{kCanvasWidth, kCanvasHeight}, Size{kCanvasWidth / 2, kCanvasHeight / 2}}) {
    Screen plain{size.w, size.h};
    Screen ahead{size.w, size.h};
    ASSERT_TRUE(plain.ready() && ahead.ready());
    DrawnGame game;
    std::optional<FirstScreenText> prepared =
        prepareFirstScreenText(linesOf(game.runtime().picture()));
    ASSERT_TRUE(prepared.has_value());
    ahead.canvas().text().adopt(std::move(prepared->lines));
    game.draw(plain);
    game.draw(ahead);
    int differing = 0;
    for (int y = 0; y < size.h; ++y) {
      for (int x = 0; x < size.w; ++x)
        differing += plain.device(x, y) == ahead.device(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "on a " << size.w << " x " << size.h << " output";
  }
}

TEST_F(ScreenshotTest, AWindowShrunkToAFewPixelsStillDraws) {
  for (Size size : {Size{1, 1}, Size{7, 3}, Size{30, 50}}) {
    Screen tiny{size.w, size.h};
    ASSERT_TRUE(tiny.ready());
    DrawnGame game;
    game.tap(layout::kPlayButton);
    game.tap(layout::pageButton(0, 0));
    game.draw(tiny);
    const Letterbox& box = tiny.canvas().box();
    EXPECT_GT(box.scale, 0.0);
    EXPECT_LE(box.deviceX(kCanvasWidth), size.w);
    EXPECT_LE(box.deviceY(kCanvasHeight), size.h);
  }
}

// --- Beyond the rules: the additions' screen elements -------------------------------------

// The board screen's overlays: the board's name, its counters and what is still possible in the
// strip above the board, undo, redo and the hint below it, the back button under the banner.
TEST_F(BoardScreenTest, ShowsItsNameCountersAdviceAndTheAdditionsButtons) {
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(3, 1));  // RCrest, which the runner's advisor answers at once
  ASSERT_EQ(game.runtime().screenName(), "RCrest");
  game.tap(cell(2, 3));
  game.tap(cell(0, 3));
  for (int frame = 0; frame < BoardLook::kHopFrames; ++frame) game.runtime().runFrame();
  game.draw(screen);
  screen.save("sdl_board_additions");
  for (const Point line :
       {layout::kBoardNameLine, layout::kBoardCountersLine, layout::kBoardAdviceLine}) {
    EXPECT_GT(ivoryPixels(screen, 60, line.y - 12, 532, line.y + 12), 150)
        << "no text on the line at y " << line.y;
  }
  // Each button is drawn in the frame its state asks for: undo can act, redo cannot.
  for (const auto& [sprite, frame, at] : {std::tuple{Sprite::Undo, 0, layout::kUndoButton},
                                          std::tuple{Sprite::Redo, 1, layout::kRedoButton},
                                          std::tuple{Sprite::Back, 0, layout::kBoardBackButton}}) {
    EXPECT_EQ(mismatches(at, art::paintSprite(sprite, frame, 1.0)), 0)
        << spriteName(sprite) << " frame " << frame;
  }
  EXPECT_GT(ivoryPixels(screen, layout::kHintButton.x - 10, layout::kHintButton.y - 18,
                        layout::kHintButton.x + 60, layout::kHintButton.y + 18),
            150)
      << "the hint button has no caption";
  // None of it lies over the board: every hole and peg is drawn as before.
  expectObjectsDrawn(game);
}

TEST_F(BoardScreenTest, TheHintMarksItsPegAndHoleInALookOfTheirOwn) {
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(3, 1));
  game.tap(layout::kHintButton);
  game.draw(screen);
  screen.save("sdl_board_hint");
  const Board& board = game.session->game().board();
  ASSERT_TRUE(board.look()->advice() && board.look()->advice()->hint);
  const CellJump jump = *board.look()->advice()->hint;
  const art::Image from = art::paintSprite(Sprite::HintMark, 0, 1.0);
  const art::Image to = art::paintSprite(Sprite::HintMark, 1, 1.0);
  EXPECT_EQ(mismatches(cell(jump.fromColumn, jump.fromRow), from), 0);
  EXPECT_EQ(mismatches(cell(jump.toColumn, jump.toRow), to), 0);
  // Only there: the hole next to the landing one shows no mark.
  EXPECT_GT(mismatches(cell(jump.toColumn, jump.toRow + 1), to), 40);
}

TEST_F(BoardScreenTest, ADraggedPegIsDrawnUnderThePointerOverEverything) {
  openEnglish();
  const Point from = cell(3, 5);
  const Point pointer{from.x + 30, from.y - 100};
  game.runtime().press(from);
  game.runtime().pointerMoved(pointer);
  game.draw(screen);
  screen.save("sdl_board_drag");
  EXPECT_EQ(mismatches(pointer, art::paintSprite(Sprite::Peg, 1, 1.0)), 0);
  // Its own hole shows empty meanwhile: the peg is in the hand.
  const Rgba hole = centreOf(art::paintSprite(Sprite::Hole, 0, 1.0));
  EXPECT_LE(screen.at(from).distance(hole), 8);
}

TEST_F(ScreenshotTest, TheMainMenuCarriesTheSoundSwitchInItsTwoStates) {
  DrawnGame game;
  for (const int frame : {0, 1}) {
    game.draw(screen);
    screen.save(frame == 0 ? "sdl_main_menu_sound_on" : "sdl_main_menu_sound_off");
    EXPECT_EQ(mismatches(layout::kSoundButton, art::paintSprite(Sprite::SoundToggle, frame, 1.0)),
              0)
        << "frame " << frame;
    game.tap(layout::kSoundButton);
  }
}

TEST_F(ScreenshotTest, APageSaysItsNumberAndMedalsAndShowsSmallResults) {
  DrawnGame game("[board_settings]\nRCrest=1\nR_Arrow=5\n");
  game.tap(layout::kPlayButton);
  game.draw(screen);
  screen.save("sdl_page_additions");
  const Point line = layout::kPageInfoLine;
  EXPECT_GT(ivoryPixels(screen, 100, line.y - 11, 492, line.y + 11), 200);
  // R_Arrow, first page row 2 column 2, best 5: a small "best 5" in its card's top right, in
  // the dark ink that reads on the card's pale face (light ink there is all but invisible).
  const Point arrow = layout::pageButton(1, 1);
  const art::Image bare = art::paintBoardButton(sketchOf(*findBoard("R_Arrow")), 0, 1.0);
  const Rgba darkInk{art::kDarkTextColour.r, art::kDarkTextColour.g, art::kDarkTextColour.b, 255};
  int inked = 0, inkedBare = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 100; x < 170; ++x) {
      const Point p{arrow.x - 86 + x, arrow.y - 86 + y};
      inked += screen.at(p).distance(darkInk) < 40 ? 1 : 0;
      inkedBare += pixelOf(bare, x, y).distance(darkInk) < 40 ? 1 : 0;
    }
  }
  EXPECT_GT(inked - inkedBare, 40) << "no small result in dark ink on the card";
  EXPECT_EQ(mismatches(layout::kScreenBackButton, art::paintSprite(Sprite::Back, 0, 1.0)), 0);
}

// The back arrow at the top left stands on the bare felt: no title band and no panel reaches
// under it or beside it. Just below and right of it the screen is the felt as the main menu's
// backdrop has it there, where nothing else is painted.
TEST_F(ScreenshotTest, TheBackArrowStandsClearOfEveryTitleAndPanel) {
  struct Case {
    Point open;  // a button of the main menu
    const char* name;
  };
  const art::Image bareFelt = art::paintBackdrop(Backdrop::Menu, 1.0);
  for (const Case c : {Case{layout::kPlayButton, "page"}, Case{layout::kInfoButton, "info"}}) {
    DrawnGame game;
    game.tap(c.open);
    game.draw(screen);
    const Point arrow = layout::kScreenBackButton;
    const int half = spriteSize(Sprite::Back).w / 2;
    for (const Point p : {Point{arrow.x, arrow.y + half + 6}, Point{arrow.x + half + 4, arrow.y},
                          Point{arrow.x + half + 4, arrow.y + half + 6}}) {
      const Rgba felt = pixelOf(bareFelt, p.x, p.y);
      EXPECT_LT(screen.at(p).distance(felt), 24)
          << c.name << ": beside the arrow at (" << p.x << ", " << p.y << ") " << screen.at(p)
          << ", the bare felt " << felt;
    }
  }
}

}  // namespace
}  // namespace pegleap::sdl
