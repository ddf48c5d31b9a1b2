// The page lets art away from the screen rest, its pixels given back until a picture shows it
// again. The browser's painter then draws nothing of a picture while an image it shows rests; it
// asks for exactly those images to wake, and once they have it draws the very calls it would
// have drawn. An image that cannot be woken is forgotten and painted again; the felt takes the
// bands drawn over it with it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art/art.hpp"
#include "frontends/web/canvas_bridge.hpp"
#include "frontends/web/page_constants.hpp"
#include "frontends/web/picture_painter.hpp"
#include "platform/layout.hpp"
#include "recording_canvas.hpp"
#include "screen_fixture.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

constexpr double kScale = 2;

// A drawing call without the number of its image: what the player sees of it.
using Seen = std::tuple<bool, int, int, int, int, std::string, double, double>;

std::vector<Seen> seen(const std::vector<web::canvas::DrawnCall>& calls) {
  std::vector<Seen> out;
  for (const web::canvas::DrawnCall& call : calls) {
    const auto& [x, y, width, height, id] = call.image;
    out.emplace_back(call.isLine, x, y, width, height, call.line.text, call.line.x,
                     call.line.baseline);
  }
  return out;
}

std::set<int> imagesDrawn(const std::vector<web::canvas::DrawnCall>& calls) {
  std::set<int> ids;
  for (const web::canvas::DrawnCall& call : calls) {
    if (!call.isLine) ids.insert(call.image.id);
  }
  return ids;
}

// The menu, a board and a board's question.
const std::vector<ScreenCase>& cases() {
  static const std::vector<ScreenCase> some = [] {
    std::vector<ScreenCase> picked;
    for (const ScreenCase& c : tourScreens()) {
      const std::string name = c.name;
      if (name == "the main menu" || name == "a board" || name == "a board's question") {
        picked.push_back(c);
      }
    }
    return picked;
  }();
  return some;
}

Picture pictureOf(const ScreenCase& c) {
  DrawnGame game("[board_settings]\nRCrest = 1\n");
  c.reach(game);
  Picture picture = game.runtime().picture();
  if (c.dialog) picture.dialog = c.dialog;
  return picture;
}

// For each case: a painter that has painted its picture in full (after the preview of a fresh
// scale), the picture, and the calls of that full paint.
void forEachPaintedInFull(const std::function<void(web::PicturePainter&, const Picture&,
                                                   const std::vector<web::canvas::DrawnCall>&,
                                                   const FontFiles&)>& check) {
  const std::optional<FontFiles> fonts = findFonts();
  ASSERT_TRUE(fonts) << "no DejaVu Sans";
  for (const ScreenCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const Picture picture = pictureOf(c);
    web::canvas::record(*fonts);
    web::PicturePainter painter;
    painter.setScale(kScale);
    EXPECT_TRUE(painter.paint(picture));
    web::canvas::record(*fonts);
    EXPECT_TRUE(painter.paint(picture));
    // A copy: the recording starts afresh at every record().
    const std::vector<web::canvas::DrawnCall> awake = web::canvas::recorded();
    check(painter, picture, awake, *fonts);
  }
}

TEST(RestingArt, APictureWaitsForExactlyTheArtItShowsThenDrawsTheSame) {
  forEachPaintedInFull([](web::PicturePainter& painter, const Picture& picture,
                          const std::vector<web::canvas::DrawnCall>& awake,
                          const FontFiles& fonts) {
    web::canvas::restAll();
    web::canvas::record(fonts);
    EXPECT_FALSE(painter.paint(picture)) << "painted with its art resting";
    EXPECT_TRUE(web::canvas::recorded().empty()) << "drew part of a picture whose art rests";
    const std::vector<int>& asked = web::canvas::wakesAsked();
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()), imagesDrawn(awake))
        << "woke other images than the picture shows";

    web::canvas::wakeAll();
    web::canvas::record(fonts);
    EXPECT_TRUE(painter.paint(picture));
    EXPECT_EQ(seen(web::canvas::recorded()), seen(awake));
    EXPECT_EQ(imagesDrawn(web::canvas::recorded()), imagesDrawn(awake)) << "painted anew";
  });
}

TEST(RestingArt, ArtThatCannotBeWokenIsPaintedAgain) {
  forEachPaintedInFull([](web::PicturePainter& painter, const Picture& picture,
                          const std::vector<web::canvas::DrawnCall>& awake,
                          const FontFiles& fonts) {
    web::canvas::restAll();
    EXPECT_FALSE(painter.paint(picture));
    for (const int id : web::canvas::wakesAsked()) painter.forget(id);
    web::canvas::wakeAll();
    web::canvas::record(fonts);
    // The recording canvas refuses to draw an image it does not keep.
    EXPECT_TRUE(painter.paint(picture));
    EXPECT_EQ(seen(web::canvas::recorded()), seen(awake));
    const std::set<int> again = imagesDrawn(web::canvas::recorded());
    for (const int id : imagesDrawn(awake)) EXPECT_EQ(again.count(id), 0U) << "kept " << id;
  });
}

TEST(RestingArt, TheFeltForgottenTakesTheBandsOverItWithIt) {
  const std::optional<FontFiles> fonts = findFonts();
  ASSERT_TRUE(fonts) << "no DejaVu Sans";
  const Picture picture = pictureOf(cases().front());
  web::canvas::record(*fonts);
  web::PicturePainter painter;
  painter.setScale(kScale);
  // The felt and the menu's band, as the painting worker hands them over.
  const int width = art::deviceLength(kCanvasWidth, kScale);
  const int height = art::deviceLength(kCanvasHeight, kScale);
  const art::Rows rows = art::ornamentRows(Backdrop::Menu, kScale);
  const int felt = painter.adoptFelt(kScale, width, height);
  ASSERT_NE(felt, 0);
  web::canvas::keepImage(felt, nullptr, width, height);
  const int band = painter.adoptBackdrop(Backdrop::Menu, kScale, width, rows.end - rows.first);
  ASSERT_NE(band, 0);
  web::canvas::keepImage(band, nullptr, width, rows.end - rows.first);
  ASSERT_TRUE(painter.paint(picture));
  const std::vector<web::canvas::DrawnCall> overFelt = web::canvas::recorded();
  ASSERT_GE(overFelt.size(), 3U);
  EXPECT_EQ(overFelt[0].image.id, felt);
  EXPECT_EQ(overFelt[2].image.id, band);

  web::canvas::restAll();
  EXPECT_FALSE(painter.paint(picture));
  painter.forget(felt);
  web::canvas::wakeAll();
  web::canvas::record(*fonts);
  ASSERT_TRUE(painter.paint(picture));
  const std::vector<web::canvas::DrawnCall> whole = web::canvas::recorded();
  // The backdrop painted whole, drawn once in the place of the felt's rows and the band.
  ASSERT_EQ(whole.size(), overFelt.size() - 2);
  const web::canvas::DrawnImage& backdrop = whole.front().image;
  EXPECT_EQ(std::tie(backdrop.x, backdrop.y, backdrop.width, backdrop.height),
            std::make_tuple(0, 0, width, height));
  EXPECT_NE(backdrop.id, band);
  EXPECT_EQ(seen({whole.begin() + 1, whole.end()}), seen({overFelt.begin() + 3, overFelt.end()}));
  EXPECT_EQ(painter.backdropImage(web::kPlainFelt), 0);
}

}  // namespace
}  // namespace pegleap::sdl
