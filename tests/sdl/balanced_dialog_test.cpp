// A dialog's text as SDL_ttf renders it, its lines balanced: as many lines as it breaks into
// greedily, and for the question on leaving a board a widest line narrower than the greedy one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontends/sdl/dialog_drawer.hpp"
#include "frontends/sdl/text.hpp"
#include "screen_fixture.hpp"
#include "screens/captions.hpp"

namespace pegleap::sdl {
namespace {

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// Where each line of a white rendering is inked, its lines `lineSkip` device pixels apart: the
// first and the last column with ink.
struct InkedLine {
  int left = 0;
  int right = 0;
  int width() const { return right - left + 1; }
};

std::vector<InkedLine> inkedLines(const Surface& white, int lineSkip) {
  std::vector<InkedLine> lines;
  SDL_LockSurface(white.get());
  for (int top = 0; top < white->h; top += lineSkip) {
    int left = white->w, right = -1;
    for (int y = top; y < std::min(white->h, top + lineSkip); ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(white->pixels) + static_cast<std::ptrdiff_t>(y) * white->pitch);
      for (int x = 0; x < white->w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(row[x], white->format, &r, &g, &b, &a);
        if (a == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (right >= left) lines.push_back({left, right});
  }
  SDL_UnlockSurface(white.get());
  return lines;
}

struct Rendering {
  std::vector<int> lineWidths;
  std::vector<InkedLine> lines;
  int width = 0;
  int height = 0;
};

Rendering rendered(const FontFiles& files, const Letterbox& box, const TextPiece& piece) {
  TTF_Font* face = TTF_OpenFont(files.regular.c_str(),
                                static_cast<int>(std::lround(piece.style.size * box.scale)));
  EXPECT_NE(face, nullptr);
  const int lineSkip = face != nullptr ? TTF_FontLineSkip(face) : 1;
  if (face != nullptr) TTF_CloseFont(face);
  const Surface white = Text::renderAside(files, box, piece);
  EXPECT_TRUE(white);
  if (!white) return {};
  const std::vector<InkedLine> lines = inkedLines(white, lineSkip);
  std::vector<int> widths;
  for (const InkedLine& line : lines) widths.push_back(line.width());
  return {widths, lines, white->w, white->h};
}

TextPiece greedy(const char* text) {
  TextPiece piece = dialogTextPiece(text);
  piece.breaks = Breaks::Greedy;
  return piece;
}

class BalancedDialogText : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    std::optional<FontFiles> found = findFonts();
    ASSERT_TRUE(found.has_value()) << "no DejaVu Sans";
    files = *found;
    ASSERT_TRUE(TTF_WasInit() != 0 || TTF_Init() == 0);
    box = Letterbox::fit(GetParam().w, GetParam().h);
  }
  FontFiles files;
  Letterbox box;
};

TEST_P(BalancedDialogText, TheBoardLeavingQuestionKeepsItsTwoLinesButEvensThem) {
  const Rendering before = rendered(files, box, greedy(kLeaveBoardQuestion));
  const Rendering after = rendered(files, box, dialogTextPiece(kLeaveBoardQuestion));
  ASSERT_EQ(before.lineWidths.size(), 2u) << "greedily \"... want to\" / \"quit?\"";
  EXPECT_EQ(after.lineWidths.size(), before.lineWidths.size());
  EXPECT_EQ(after.height, before.height) << "the panel stays as high";
  const auto widest = [](const Rendering& r) {
    return *std::max_element(r.lineWidths.begin(), r.lineWidths.end());
  };
  const auto unevenness = [](const Rendering& r) {
    return std::abs(r.lineWidths[0] - r.lineWidths[1]);
  };
  EXPECT_LT(widest(after), widest(before) * 3 / 4);
  EXPECT_LT(unevenness(after), unevenness(before) / 3);
  // The lines stand on one middle, the first as well as the last, within the side bearings of
  // their outer letters (a line that kept the space after it would stand half a space aside).
  ASSERT_EQ(after.lines.size(), 2u);
  const auto doubledMiddle = [](const InkedLine& line) { return line.left + line.right; };
  EXPECT_LE(std::abs(doubledMiddle(after.lines[0]) - doubledMiddle(after.lines[1])), 6)
      << "lines inked from " << after.lines[0].left << " to " << after.lines[0].right
      << " and from " << after.lines[1].left << " to " << after.lines[1].right;
}

TEST_P(BalancedDialogText, AOneLineTextIsRenderedAsItWas) {
  const Surface before = Text::renderAside(files, box, greedy(kQuitQuestion));
  const Surface after = Text::renderAside(files, box, dialogTextPiece(kQuitQuestion));
  ASSERT_TRUE(before && after);
  ASSERT_EQ(after->w, before->w);
  ASSERT_EQ(after->h, before->h);
  SDL_LockSurface(before.get());
  SDL_LockSurface(after.get());
  for (int y = 0; y < before->h; ++y) {
    const auto* a = static_cast<const Uint8*>(before->pixels) + y * before->pitch;
    const auto* b = static_cast<const Uint8*>(after->pixels) + y * after->pitch;
    ASSERT_TRUE(std::equal(a, a + before->w * 4, b)) << "row " << y;
  }
  SDL_UnlockSurface(after.get());
  SDL_UnlockSurface(before.get());
}

INSTANTIATE_TEST_SUITE_P(Outputs, BalancedDialogText,
                         ::testing::Values(Size{kCanvasWidth, kCanvasHeight}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace pegleap::sdl
