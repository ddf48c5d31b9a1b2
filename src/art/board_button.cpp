// The board buttons: a cream card, the board's starting layout in miniature, a walnut strip for
// its name, and for a best of one, two or three pegs a gold, silver or bronze medal bearing
// three, two or one stars, so that the mark reads by its count as well as by its colour.
#include "art/board_button.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <mutex>
#include <optional>

#include "art/board_shape.hpp"
#include "art/palette.hpp"
#include "art/pieces.hpp"
#include "art/raster.hpp"
#include "art/shapes.hpp"

namespace pegleap::art {
namespace {

constexpr float kLabelTop = card::kSize - static_cast<float>(kBoardButtonLabelHeight);

struct Medal {
  Colour light, dark, ribbon;
  int stars;
};

const Medal& medalFor(int frame) {
  static const Medal kMedals[] = {
      {palette::kGoldLight, palette::kGoldDark, palette::kGoldRibbon, 3},
      {palette::kSilverLight, palette::kSilverDark, palette::kSilverRibbon, 2},
      {palette::kBronzeLight, palette::kBronzeDark, palette::kBronzeRibbon, 1},
  };
  return kMedals[frame - 1];
}

void paintMedal(Raster& canvas, int frame) {
  const Medal& medal = medalFor(frame);
  const float cx = card::kMedalX, cy = card::kMedalY, r = card::kMedalRadius;
  const float k = r / 19.0f;  // the medal was drawn 19 px in radius
  const Box box{cx - r - 8 * k, 0, cx + r + 8 * k, cy + r + 6 * k};
  // Two ribbon tails rise from behind the medal to the card's top edge.
  for (const float side : {-1.0f, 1.0f}) {
    Polygon tail{{cx + side * 3 * k, cx + side * 13 * k, cx + side * 6 * k, cx - side * 4 * k},
                 {cy, 1.5f, 1.5f, cy}};
    canvas.fill(box, tail, shade(medal.ribbon, side > 0 ? -0.2f : 0.0f));
    canvas.fill(
        box, [&](float x, float y) { return std::abs(tail(x, y)) - 0.4f; },
        withAlpha(shade(medal.ribbon, -0.5f), 0.5f));
  }
  canvas.soft(box, Circle{cx + 0.8f * k, cy + 2 * k, r}, withAlpha(palette::kShadowBlack, 0.4f),
              2 * k);
  canvas.fill(box, Circle{cx, cy, r},
              LinearGradient{{{0, medal.light}, {1, medal.dark}}, cx - r, cy - r, cx + r, cy + r});
  canvas.fill(box, Circle{cx, cy, r - 3 * k},
              LinearGradient{{{0, medal.dark}, {1, medal.light}}, cx - r, cy - r, cx + r, cy + r});
  canvas.fill(box, Ring{cx, cy, r - 0.5f, 1.0f}, withAlpha(shade(medal.dark, -0.4f), 0.7f));
  // The stars: one big, two side by side, or three in a triangle.
  struct Place {
    float x, y, r;
  };
  const Place one[] = {{0, 0.5f, 10.5f}};
  const Place two[] = {{-6.8f, 0.5f, 7.2f}, {6.8f, 0.5f, 7.2f}};
  const Place three[] = {{0, -5.5f, 6.8f}, {-6.8f, 5.5f, 6.8f}, {6.8f, 5.5f, 6.8f}};
  const Place* places = medal.stars == 3 ? three : medal.stars == 2 ? two : one;
  for (int i = 0; i < medal.stars; ++i) {
    const Star star{cx + places[i].x * k, cy + places[i].y * k, places[i].r * k, 0.45f};
    canvas.fill(
        box, [&](float x, float y) { return star(x, y) - 1.0f; },
        withAlpha(shade(medal.dark, -0.55f), 0.9f));
    canvas.fill(box, star, palette::kSheenWhite);
  }
}

// The card up to its pegs: its face, its label strip and, for a hole set, the wooden board with
// all its holes. That much is the same for every board of a set.
Raster paintCardBase(const HoleSet* set, double scale) {
  Raster canvas(card::kSize, card::kSize, scale);
  const Box all{0, 0, card::kSize, card::kSize};
  const RoundRect face = roundRectFromEdges(4, 3, card::kSize - 4, card::kSize - 6, 18);
  // The shadow is cut away where the card will cover it whole.
  canvas.soft(
      all, [&](float x, float y) { return std::max(face(x, y - 3.5f), -face(x, y) - 3.0f); },
      withAlpha(palette::kShadowBlack, 0.5f), 3.0f);
  canvas.fill(
      all, face,
      LinearGradient{{{0, palette::kCardTop}, {1, palette::kCardBottom}}, 0, 3, 0, kLabelTop});
  // The label strip: the card's lower part, plain walnut for the name.
  canvas.fill(
      {0, kLabelTop, card::kSize, card::kSize},
      [&](float x, float y) { return std::max(face(x, y), kLabelTop - y); }, palette::kCardLabel);
  canvas.fill(
      {0, kLabelTop - 2, card::kSize, kLabelTop + 2},
      [&](float x, float y) { return std::max(face(x, y), std::abs(y - kLabelTop) - kHairline); },
      withAlpha(palette::kShadowBlack, 0.25f));
  canvas.fill(
      all, [&](float x, float y) { return std::abs(face(x, y) + 0.5f) - kHairline; },
      withAlpha(palette::kCardEdge, 0.45f));
  if (set != nullptr) {
    const Lattice lattice{card::cellX(0), card::cellY(0), card::kPitch};
    paintWoodenBoard(canvas, BoardShape(*set, lattice, kSmallBoardMargin * card::kPitch), 31);
    const auto& grid = holeSetGrid(*set);
    for (int row = 0; row < layout::kLatticeCells; ++row) {
      for (int column = 0; column < layout::kLatticeCells; ++column) {
        if (grid[row][column] == '-') continue;
        paintHole(canvas, card::cellX(column), card::cellY(row), card::kHoleRadius);
      }
    }
  }
  return canvas;
}

}  // namespace

// The bases of the latest scale: no board, 33 holes, 37 holes. A mutex guards them, since the
// cards of a page are painted side by side; a base is copied out under it and painted on alone.
struct CardBases::Kept {
  std::mutex mutex;
  double scale = 0;
  std::array<std::optional<Raster>, 3> bases;
};

namespace {

std::size_t baseIndex(const HoleSet* set) {
  return set == nullptr ? 0 : *set == HoleSet::Holes33 ? 1 : 2;
}

}  // namespace

struct CardBaseAccess {
  // The base, painted first if need be; called with the bases' mutex held.
  static const Raster& painted(CardBases::Kept& kept, const HoleSet* set, double scale) {
    if (scale != kept.scale) {
      for (auto& base : kept.bases) base.reset();
      kept.scale = scale;
    }
    auto& base = kept.bases[baseIndex(set)];
    if (!base) base = paintCardBase(set, scale);
    return *base;
  }
  static Raster base(CardBases& bases, const HoleSet* set, double scale) {
    const std::lock_guard lock(bases.kept_->mutex);
    return painted(*bases.kept_, set, scale);
  }
};

void CardBases::paint(const HoleSet* set, double scale) {
  const std::lock_guard lock(kept_->mutex);
  CardBaseAccess::painted(*kept_, set, scale);
}

bool CardBases::kept(const HoleSet* set, double scale) const {
  const std::lock_guard lock(kept_->mutex);
  return kept_->scale == scale && kept_->bases[baseIndex(set)].has_value();
}

CardBases::CardBases() : kept_(std::make_unique<Kept>()) {}
CardBases::~CardBases() = default;

void CardBases::clear() {
  const std::lock_guard lock(kept_->mutex);
  for (auto& base : kept_->bases) base.reset();
}

std::size_t CardBases::bytes() const {
  const std::lock_guard lock(kept_->mutex);
  std::size_t total = 0;
  for (const auto& base : kept_->bases) {
    if (base) total += static_cast<std::size_t>(base->width()) * base->height() * 4;
  }
  return total;
}

Image paintBoardCard(const BoardSketch* board, int frame, double scale, CardBases& bases) {
  assert(frame >= 0 && frame <= 3 && "a board button has frames 0 to 3");
  Raster canvas = CardBaseAccess::base(bases, board != nullptr ? &board->holeSet : nullptr, scale);
  if (board != nullptr) {
    for (int row = 0; row < layout::kLatticeCells; ++row) {
      for (int column = 0; column < layout::kLatticeCells; ++column) {
        if (board->rows[row].size() <= static_cast<std::size_t>(column)) continue;
        if (board->rows[row][column] != 'o') continue;
        paintPeg(canvas, card::cellX(column), card::cellY(row), card::kPegRadius, PegLook::Plain);
      }
    }
  }
  if (frame > 0) paintMedal(canvas, frame);
  return std::move(canvas).finish();
}

Image paintBoardButton(const BoardSketch& board, int frame, double scale, CardBases& bases) {
  return paintBoardCard(&board, frame, scale, bases);
}

Image paintBoardButton(const BoardSketch& board, int frame, double scale) {
  CardBases bases;
  return paintBoardCard(&board, frame, scale, bases);
}

}  // namespace pegleap::art
