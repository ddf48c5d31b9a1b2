// Writes every image of the art as PNG, alone and put together as the screens show them, and
// prints how long painting takes. Usage: pegleap_art_gallery OUTDIR [SCALE...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "catalogue_cards.hpp"
#include "platform/layout.hpp"
#include "png_writer.hpp"

using namespace pegleap;
using namespace pegleap::art;

namespace {

// Source-over of `sprite` centred on the logical point (x, y) of `canvas` at `scale`.
void put(Image& canvas, const Image& sprite, int x, int y, double scale) {
  // The sprite is placed by its centre, while the copy below needs its top left pixel. With x =
  // 296, scale 2 and a sprite 101 pixels wide this is 592 - 50.5 = 541.5, which lround takes to
  // 542, so an odd width still lands on a whole pixel.
  const int left = static_cast<int>(std::lround(x * scale - sprite.width / 2.0));
  const int top = static_cast<int>(std::lround(y * scale - sprite.height / 2.0));
  for (int sy = 0; sy < sprite.height; ++sy) {
    const int dy = top + sy;
    // Rows and columns off the canvas are skipped, so a sprite may hang over an edge. Without
    // these two tests the index into canvas.rgba would leave the picture or wrap into a
    // neighbouring row.
    if (dy < 0 || dy >= canvas.height) continue;
    for (int sx = 0; sx < sprite.width; ++sx) {
      const int dx = left + sx;
      if (dx < 0 || dx >= canvas.width) continue;
      const std::uint8_t* s = &sprite.rgba[(sy * sprite.width + sx) * 4];
      std::uint8_t* d = &canvas.rgba[(dy * canvas.width + dx) * 4];
      // The colours are weighed by the sprite's alpha alone and the canvas's own alpha is ignored,
      // so the canvas has to be opaque already, as a backdrop is. For a channel of 200 at alpha
      // 128 over 100 the sum is 100.4 + 49.8 + 0.5, cut to 150; the added half turns the cut into
      // rounding.
      const float a = s[3] / 255.0f;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>(s[c] * a + d[c] * (1 - a) + 0.5f);
      d[3] = 255;
    }
  }
}

// %g drops trailing zeros, so 2 gives "@2" and 1.37 gives "@1.37". It keeps six significant
// digits: scales that differ only beyond those share a tag, and the later image replaces the
// earlier one.
std::string tag(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "@%g", scale);
  return text;
}

// Builds the picture from back to front, since put() covers what is already there: backdrop,
// holes, pegs, then the restart button and the banner. `withMarks` changes looks only at three
// fixed cells, and `ended` leaves the pegs out.
Image boardScreen(const BoardDefinition& board, double scale, bool withMarks, bool ended = false) {
  Image screen = paintBackdrop(
      board.holeSet == HoleSet::Holes37 ? Backdrop::Board37 : Backdrop::Board33, scale);
  // Each look is painted once here and then put down for all its cells, so the cost of painting
  // does not grow with the number of holes.
  const Image hole = paintSprite(Sprite::Hole, 0, scale);
  const Image target = paintSprite(Sprite::Hole, 1, scale);
  const Image peg[3] = {paintSprite(Sprite::Peg, 0, scale), paintSprite(Sprite::Peg, 1, scale),
                        paintSprite(Sprite::Peg, 2, scale)};
  // A selection in play: the peg at (3, 5) chosen, the hole at (3, 3) its target, (3, 4) doomed.
  for (const Cell& cell : board.holes()) {
    const Point p = layout::cellPoint(cell.column, cell.row);
    const bool isTarget = withMarks && cell == Cell{3, 3};
    put(screen, isTarget ? target : hole, p.x, p.y, scale);
  }
  // At the end of a game the pegs are hidden and the after-game buttons shown.
  for (const Cell& cell : ended ? std::vector<Cell>{} : board.pegs()) {
    const Point p = layout::cellPoint(cell.column, cell.row);
    // An index into `peg`: 0 plain, 1 chosen, 2 doomed. A mark appears only if the board starts
    // with a peg on that cell, because the loop visits no others.
    int look = 0;
    if (withMarks && cell == Cell{3, 5}) look = 1;
    if (withMarks && cell == Cell{3, 4}) look = 2;
    put(screen, peg[look], p.x, p.y, scale);
  }
  put(screen, paintSprite(Sprite::Restart, 0, scale), layout::kRestartButton.x,
      layout::kRestartButton.y, scale);
  put(screen, paintBanner(scale), 296, 46, scale);
  return screen;
}

// Returns the shortest run in milliseconds, as other work on the machine can only lengthen a run.
// The clock is the steady one, which is not moved when the system time is set. `runs` must be at
// least 1, or the starting value 1e9 comes back.
double millis(const std::function<void()>& work, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [SCALE...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<double> scales;
  for (int i = 2; i < argc; ++i) scales.push_back(std::stod(argv[i]));
  if (scales.empty()) scales = {1, 2};
  // A failed write is only counted, so the remaining images are still tried; the count decides the
  // exit status at the end.
  int failures = 0;
  const auto save = [&](const Image& image, const std::string& name) {
    if (!writePng(image, dir + "/" + name + ".png")) ++failures;
  };

  // The results are dereferenced at once, so these keys must stay in the catalogue.
  const BoardDefinition& english = *findBoard("R32_33_english");
  const BoardDefinition& france = *findBoard("R36_37_france");
  for (const double scale : scales) {
    const std::string at = tag(scale);
    // The names stand in the numeric order of Backdrop, because `b` both picks the name and is
    // cast to the enum. Reordering the enum without this list would mislabel the files.
    const char* backdropNames[] = {"menu", "info", "selection", "board33", "board37"};
    for (int b = 0; b < 5; ++b)
      save(paintBackdrop(static_cast<Backdrop>(b), scale),
           std::string("backdrop_") + backdropNames[b] + at);
    const std::pair<Sprite, const char*> sprites[] = {
        {Sprite::Hole, "hole"},
        {Sprite::Peg, "peg"},
        {Sprite::Restart, "restart"},
        {Sprite::GoChooseBoard, "go_choose_board"},
        {Sprite::GoMainMenu, "go_main_menu"},
        {Sprite::ButtonPlay, "play"},
        {Sprite::ButtonInfo, "info"},
        {Sprite::ButtonExit, "exit"},
        {Sprite::ArrowLeft, "arrow_left"},
        {Sprite::ArrowRight, "arrow_right"},
    };
    for (const auto& [sprite, name] : sprites) {
      for (int f = 0; f < frameCount(sprite); ++f) {
        save(paintSprite(sprite, f, scale),
             std::string("sprite_") + name + "_" + std::to_string(f) + at);
      }
    }
    save(paintBanner(scale), "banner" + at);

    // The screens as the game shows them.
    Image menu = paintBackdrop(Backdrop::Menu, scale);
    put(menu, paintSprite(Sprite::ButtonPlay, 0, scale), layout::kPlayButton.x,
        layout::kPlayButton.y, scale);
    put(menu, paintSprite(Sprite::ButtonInfo, 0, scale), layout::kInfoButton.x,
        layout::kInfoButton.y, scale);
    put(menu, paintSprite(Sprite::ButtonExit, 0, scale), layout::kExitButton.x,
        layout::kExitButton.y, scale);
    save(menu, "screen_menu" + at);
    for (int page = 0; page < 2; ++page) {
      Image screen = paintBackdrop(Backdrop::SelectionPage, scale);
      for (int i = 0; i < 12; ++i) {
        const Point p = layout::pageButton(i / 3, i % 3);
        // Each page takes twelve boards in catalogue order, three to a group. On page 1, i = 4
        // gives board 16, position (1, 1) and frame (28 + 1) % 4 = 1. As 7 leaves 3 when divided
        // by 4, any four cards in succession show all four frames.
        put(screen, paintBoardButton(catalogue()[page * 12 + i], (i * 7 + page) % 4, scale), p.x,
            p.y, scale);
      }
      put(screen, paintSprite(Sprite::ArrowLeft, 0, scale), layout::kLeftArrow.x,
          layout::kLeftArrow.y, scale);
      put(screen, paintSprite(Sprite::ArrowRight, 0, scale), layout::kRightArrow.x,
          layout::kRightArrow.y, scale);
      save(screen, "screen_page" + std::to_string(page + 1) + at);
    }
    save(boardScreen(english, scale, true), "screen_board_english" + at);
    save(boardScreen(france, scale, false), "screen_board_france" + at);
    // The after-game buttons go on last, over the finished board, whose pegs are left out.
    Image ended = boardScreen(*findBoard("R_Arrow"), scale, false, true);
    put(ended, paintSprite(Sprite::GoChooseBoard, 0, scale), layout::kGoChooseBoardButton.x,
        layout::kGoChooseBoardButton.y, scale);
    put(ended, paintSprite(Sprite::GoMainMenu, 0, scale), layout::kGoMainMenuButton.x,
        layout::kGoMainMenuButton.y, scale);
    save(ended, "screen_board_ended" + at);
    for (int f = 0; f < 4; ++f)
      save(paintBoardButton(france, f, scale), "card_france_" + std::to_string(f) + at);
  }
  // Icons are asked for by their size in pixels, not by a scale, so they are written once, outside
  // the loop over scales.
  save(paintIcon(256), "icon_256");
  save(paintIcon(48), "icon_48");

  // Times, best of several runs. The cards keep their bases for the latest scale, so the cold
  // time first paints a card at another scale, as a page entered after a resize would be.
  for (const double scale : {1.0, 2.0, 3.0}) {
    // The timed scales are fixed and do not follow the command line. The painted images are thrown
    // away; nothing is written while the clock runs.
    const double menu = millis([&] { paintBackdrop(Backdrop::Menu, scale); }, 7);
    const double buttons = millis(
        [&] {
          paintSprite(Sprite::ButtonPlay, 0, scale);
          paintSprite(Sprite::ButtonInfo, 0, scale);
          paintSprite(Sprite::ButtonExit, 0, scale);
        },
        7);
    const double board = millis([&] { paintBackdrop(Backdrop::Board37, scale); }, 3);
    const double page = millis([&] { paintBackdrop(Backdrop::SelectionPage, scale); }, 3);
    const double cardsCold = millis(
                                 [&] {
                                   // This card at half the scale displaces the bases left by the
                                   // run before. Without it only the first run could be cold, and
                                   // millis, which keeps the shortest, would report a warm one.
                                   paintBoardButton(catalogue()[0], 0, scale * 0.5);
                                   for (int i = 0; i < 12; ++i)
                                     paintBoardButton(catalogue()[i], 0, scale);
                                 },
                                 3) -
                             millis([&] { paintBoardButton(catalogue()[0], 0, scale * 0.5); }, 3);
    const double cards = millis(
        [&] {
          // The first run may still have to paint bases, but the best of three then comes from a
          // later run that finds them ready.
          for (int i = 0; i < 12; ++i) paintBoardButton(catalogue()[i], 0, scale);
        },
        3);
    const double pieces = millis(
        [&] {
          for (int f = 0; f < 2; ++f) paintSprite(Sprite::Hole, f, scale);
          for (int f = 0; f < 3; ++f) paintSprite(Sprite::Peg, f, scale);
        },
        5);
    // Everything the game can show at this scale, once each.
    const double everything = millis(
        [&] {
          for (int b = 0; b < 5; ++b) paintBackdrop(static_cast<Backdrop>(b), scale);
          // Walks the enum by number, so the values from 1 to ArrowRight must have no gaps.
          for (int s = 1; s <= static_cast<int>(Sprite::ArrowRight); ++s) {
            for (int f = 0; f < frameCount(static_cast<Sprite>(s)); ++f) {
              paintSprite(static_cast<Sprite>(s), f, scale);
            }
          }
          for (const BoardDefinition& b : catalogue()) {
            for (int f = 0; f < 4; ++f) paintBoardButton(b, f, scale);
          }
          paintBanner(scale);
        },
        1);
    // The scale is printed without decimals, which suits the whole numbers in the list above; 1.5
    // would show as 2.
    std::printf(
        "scale %.0f: menu backdrop %.2f ms + Play/Info/Exit %.2f ms = %.2f ms; board backdrop "
        "%.2f ms; page backdrop %.2f ms; 12 cards %.2f ms cold, %.2f ms warm; hole+peg frames "
        "%.2f ms; everything %.1f ms\n",
        scale, menu, buttons, menu + buttons, board, page, cardsCold, cards, pieces, everything);
  }
  std::printf("icon 256: %.2f ms\n", millis([] { paintIcon(256); }, 3));
  // Status 1 means at least one image could not be written, and 2 is kept for wrong usage, so a
  // script can tell them apart.
  return failures == 0 ? 0 : 1;
}
