// A dialog opened over the screen on show is drawn over the pixels the output holds, and looks
// exactly as when the screen under it is drawn again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/palette.hpp"
#include "frontends/sdl/table_blend.hpp"
#include "platform/layout.hpp"
#include "screen_fixture.hpp"
#include "screens/captions.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

Uint32& pixel(const Screen& screen, int x, int y) {
  return static_cast<Uint32*>(screen.surface()->pixels)[y * screen.surface()->pitch / 4 + x];
}

// A screen whose canvas reaches the pixels it draws into, as a window's software renderer's does.
void reachPixels(Screen& screen) {
  screen.canvas().drawInto(screen.surface());
  screen.canvas().measureTables();
  screen.canvas().refreshSize();
}

void draw(Screen& screen, const Picture& picture, const Picture* shown) {
  drawPicture(screen.canvas(), picture, shown);
  screen.finish();
}

struct OverCase {
  const char* name;
  std::vector<Point> taps;  // from the main menu to the screen under the dialog
  DialogPicture dialog;
  int width = kWidth;  // the output, in real pixels
  int height = kHeight;
};

class DialogOverTest : public ::testing::TestWithParam<OverCase> {};

// The screen is drawn, then its dialog over it; beside it the dialog's whole picture is drawn
// from nothing. Not one pixel of the two differs, bars round the canvas included.
TEST_P(DialogOverTest, LooksAsWhenTheScreenIsDrawnAgain) {
  const OverCase& c = GetParam();
  DrawnGame game;
  for (const Point tap : c.taps) game.tap(tap);
  const Picture screenPicture = game.runtime().picture();
  ASSERT_FALSE(screenPicture.dialog);
  Picture asked = screenPicture;
  asked.dialog = c.dialog;

  Screen over{c.width, c.height};
  Screen plain{c.width, c.height};
  ASSERT_TRUE(over.ready() && plain.ready()) << "no renderer or no DejaVu Sans";
  reachPixels(over);
  reachPixels(plain);
  draw(over, screenPicture, nullptr);
  const std::size_t dimmed = over.canvas().filledFromTables();
  draw(over, asked, &screenPicture);
  draw(plain, asked, nullptr);
  over.save(std::string("sdl_phone_over_") + c.name);
  EXPECT_EQ(over.canvas().filledFromTables(), dimmed + 1) << "the dim came from the tables";
  EXPECT_EQ(differingPixels(over, plain), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOverTest,
    ::testing::Values(
        OverCase{"board_question",
                 {layout::kPlayButton, layout::pageButton(0, 1)},
                 questionDialog(kLeaveBoardQuestion)},
        OverCase{"board_message",
                 {layout::kPlayButton, layout::pageButton(3, 2)},
                 messageDialog("You have 5 pegs left.\nNot bad!")},
        OverCase{"menu_question", {}, questionDialog(kQuitQuestion)},
        // Wider than the canvas: the bars beside it take the colours of its dimmed edges.
        OverCase{"bars_beside",
                 {layout::kPlayButton, layout::pageButton(0, 1)},
                 questionDialog(kLeaveBoardQuestion),
                 1400,
                 1920},
        OverCase{"held_no",
                 {layout::kPlayButton, layout::pageButton(1, 0)},
                 DialogPicture{kLeaveBoardQuestion, {"Yes", "No"}, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen under the dialog is drawn again unless the output holds just that screen: a mark
// left in its pixels is dimmed when it is drawn over, and gone when it is drawn again.
TEST(DialogOver, DrawsOverTheOutputOnlyWhenItHoldsTheScreenUnderTheDialog) {
  DrawnGame game;
  game.tap(layout::kPlayButton);
  game.tap(layout::pageButton(0, 1));
  const Picture board = game.runtime().picture();
  Picture asked = board;
  asked.dialog = questionDialog(kLeaveBoardQuestion);
  Picture moved = board;  // the same board but for its last piece
  ASSERT_FALSE(moved.items.empty());
  moved.items.pop_back();
  Picture otherBackdrop = board;
  otherBackdrop.backdrop = Backdrop::Board37;

  Screen plain{kWidth, kHeight};
  ASSERT_TRUE(plain.ready());
  reachPixels(plain);
  draw(plain, asked, nullptr);
  const Uint32 drawnAgain = pixel(plain, 3, 4);
  const Uint32 mark = 0xff12ab34;
  const std::optional<TableBlend> dim =
      TableBlend::measure(plain.surface()->format->format, art::palette::kDialogDim);
  ASSERT_TRUE(dim);
  ASSERT_NE(dim->blend(mark), drawnAgain);

  struct Shown {
    const char* what;
    const Picture* picture;
    bool reached;
    bool over;
  };
  const Shown cases[] = {
      {"the screen under it", &board, true, true},
      {"nothing known", nullptr, true, false},
      {"the screen a move before", &moved, true, false},
      {"another backdrop", &otherBackdrop, true, false},
      {"the dialog itself", &asked, true, false},
      {"the screen, in pixels out of reach", &board, false, false},
  };
  for (const Shown& shown : cases) {
    Screen screen{kWidth, kHeight};
    ASSERT_TRUE(screen.ready());
    if (shown.reached) {
      reachPixels(screen);
    } else {
      screen.canvas().refreshSize();
    }
    draw(screen, board, nullptr);
    pixel(screen, 3, 4) = mark;
    draw(screen, asked, shown.picture);
    EXPECT_EQ(pixel(screen, 3, 4), shown.over ? dim->blend(mark) : drawnAgain) << shown.what;
  }
}

}  // namespace
}  // namespace pegleap::sdl
